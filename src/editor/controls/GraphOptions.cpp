/*
 * Packs the graph's settings into one word and turns its fields back into colours, strengths and
 * analyser figures. Each lookup uses the field's masked value directly as a table index, without a
 * bounds check, so a field that gains a bit needs a table twice as long.
 */
#include "editor/controls/GraphOptions.h"

namespace kelvanor {
namespace {

// By option index. Each table covers every value that its field can hold.
constexpr std::array<std::uint8_t, 4> kGridGreys{0, 48, 64, 96};
constexpr std::array<std::string_view, 2> kLabelledDigits{"12468", "125"};
constexpr std::array kFillsTraces{true, false, true, false};
// Together with the fills above, 0 is fill only, 1 outline only, 2 both and 3 neither.
constexpr std::array kOutlinesTraces{false, true, true, false};
constexpr std::array kAlphas{1.0f, 0.5f, 0.25f, 0.15f};
constexpr std::array kSecondTraceColours{Rgb{26, 85, 129}, Rgb{255, 0, 0}};
constexpr std::array kDepths{96.0, 80.0, 64.0, 48.0};
constexpr std::array kTilts{0.0, 3.0, 4.5, 6.0};
constexpr std::array kSmoothingSpans{1, 2, 4, 8};

} // namespace

GraphOptions GraphOptions::fromSettings(const std::function<int(std::string_view)>& optionOf)
{
    std::uint32_t packed = 0;
    // For a field of two bits that begins at bit 1, an answer of 5 is cut to 1 and stored as 2; -1
    // is cut to 3.
    for (const Field& field : kFields)
        packed |= (static_cast<std::uint32_t>(optionOf(field.setting)) & field.mask()) << field.firstBit;
    return GraphOptions(packed);
}

Rgb GraphOptions::gridColour() const
{
    return Rgb::grey(kGridGreys[option(kGrid)]);
}

bool GraphOptions::labelsDigit(int digit) const
{
    return kLabelledDigits[option(kLabels)].find(static_cast<char>('0' + digit)) != std::string_view::npos;
}

bool GraphOptions::fillsTraces() const
{
    return kFillsTraces[option(kTraces)];
}

bool GraphOptions::outlinesTraces() const
{
    return kOutlinesTraces[option(kTraces)];
}

float GraphOptions::analyserAlpha() const
{
    return kAlphas[option(kOpacity)];
}

Rgb GraphOptions::secondTraceColour() const
{
    return kSecondTraceColours[option(kColour)];
}

double GraphOptions::analyserDepth() const
{
    return kDepths[option(kDepth)];
}

double GraphOptions::analyserTilt() const
{
    return kTilts[option(kTilt)];
}

int GraphOptions::smoothingSpan() const
{
    return kSmoothingSpans[option(kSmoothing)];
}

} // namespace kelvanor
