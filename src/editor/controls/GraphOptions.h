#pragma once

#include "editor/framework/Colours.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace kelvanor {

/// The user's preferences for the graph and its analyser, as one word with an option index in each field.
class GraphOptions {
public:
    struct Field {
        std::string_view setting;
        int firstBit;
        int bits;

        constexpr std::uint32_t mask() const { return (1U << bits) - 1; }
    };

    static constexpr Field kHidesEQ{"Analyser Hides EQ", 0, 1};
    static constexpr Field kCurves{"Graph Display", 1, 2};
    static constexpr Field kFilledBands{"Graph Filled Bands", 3, 1};
    static constexpr Field kHandles{"Graph Handles", 4, 1};
    static constexpr Field kReadout{"Graph Readout", 5, 2};
    static constexpr Field kOpacity{"Analyser Opacity", 7, 2};
    static constexpr Field kDepth{"Analyser Depth", 9, 2};
    static constexpr Field kLabels{"Frequency Labels", 11, 1};
    static constexpr Field kInvertedQ{"Inverted Q", 12, 1};
    static constexpr Field kTilt{"Analyser Tilt", 13, 2};
    static constexpr Field kSmoothing{"Analyser Smoothing", 15, 2};
    static constexpr Field kColour{"Analyser Colour", 17, 1};
    static constexpr Field kGrid{"Graph Background", 18, 2};
    static constexpr Field kScrollbar{"Graph Scrollbar", 20, 1};
    static constexpr Field kTraces{"Analyser Display", 21, 2};

    static constexpr std::array kFields{kHidesEQ,   kCurves, kFilledBands, kHandles,   kReadout,
                                        kOpacity,   kDepth,  kLabels,      kInvertedQ, kTilt,
                                        kSmoothing, kColour, kGrid,        kScrollbar, kTraces};

    /// Asks `optionOf` for each setting by name, and cuts the answer to the field's width.
    static GraphOptions fromSettings(const std::function<int(std::string_view)>& optionOf);

    constexpr GraphOptions() = default;
    constexpr explicit GraphOptions(std::uint32_t packed) : word(packed) {}

    constexpr std::uint32_t getWord() const { return word; }
    bool operator==(const GraphOptions&) const = default;

    bool analyserHidesEQ() const { return option(kHidesEQ) != 0; }
    bool showsBandCurves() const { return (option(kCurves) & 1) == 0; }
    bool showsTotalCurve() const { return (option(kCurves) & 2) == 0; }
    bool fillsBands() const { return option(kFilledBands) == 0; }
    bool showsHandles() const { return option(kHandles) == 0; }
    bool showsAnalyserReadout() const { return (option(kReadout) & 1) != 0; }
    bool showsCurveReadout() const { return (option(kReadout) & 2) != 0; }
    bool invertsQ() const { return option(kInvertedQ) != 0; }
    bool showsScrollbar() const { return option(kScrollbar) != 0; }
    bool showsGrid() const { return option(kGrid) != 0; }
    Rgb gridColour() const;
    /// Whether the frequency lines that begin with this digit carry a label.
    bool labelsDigit(int digit) const;

    bool fillsTraces() const;
    bool outlinesTraces() const;
    float analyserAlpha() const;
    Rgb secondTraceColour() const;
    /// dB from the top of the graph to its bottom.
    double analyserDepth() const;
    /// dB an octave.
    double analyserTilt() const;
    /// Each column is averaged with this many less one on either side.
    int smoothingSpan() const;

private:
    std::uint32_t option(const Field& field) const { return word >> field.firstBit & field.mask(); }

    std::uint32_t word = 0;
};

} // namespace kelvanor
