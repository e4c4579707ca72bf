// What the graph shows.
#include "editor/controls/GraphTest.h"

#include "docs/NumberText.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace kelvanor::test {
namespace {

constexpr std::uint32_t kAnalyserLabel = 0x5785A6;

// Green stands in for brightness. White and the greys have it equal to their other channels, and
// band 3's 0x7FFF00 has it at 255, so one channel measures how strongly something is drawn.
int greenOf(std::uint32_t pixel)
{
    return static_cast<int>(pixel >> 8 & 0xFF);
}

class GraphPicture : public GraphTest {
protected:
    // Positions in this picture count from the graph's own corner, as `xOf` and `yOf` do, while
    // `pixel` and `pixelAt` take places in the frame. Going from one to the other needs
    // `area.topLeft()`.
    Picture shot() { return pictureOf(area); }
    bool shows(std::string_view text) { return findText(shot(), text).has_value(); }
    std::uint32_t pixel(double hz, double decibels) { return pixelAt(at(hz, decibels)); }

    void showAnalyser() { click(find(kGUIAnalyser)); }

    /// Band3 at 700 Hz, where no grid line passes.
    void raiseBell(float decibels)
    {
        set(kBand3Frequency, 700);
        set(kBand3Gain, decibels);
        set(kBand3Q, 1);
    }

    /// On a bin, where a full-scale sine reads -14.9 dB.
    float toneHz() const { return plug.getSampleRate() * 256 / 8192; }

    /// The highest row that differs from `bare` near the tone.
    int toneTop(const Picture& bare)
    {
        // Rows are scanned from the top across five columns, so a peak that falls into a
        // neighbouring column is still met at its highest row. Where nothing differs the result is
        // `height`, which makes `height - toneTop(bare)` zero for a trace that has gone.
        const Picture now = shot();
        const int column = static_cast<int>(xOf(toneHz()));
        for (int y = 0; y < height; ++y)
            for (int x = column - 2; x <= column + 2; ++x)
                if (now.at({x, y}) != bare.at({x, y}))
                    return y;
        return height;
    }
};

TEST_F(GraphPicture, TheSummedCurveIsTheAnalogueResponse)
{
    raiseBell(9);
    set(kBand5Frequency, 5000);
    set(kBand5Q, 2);
    set(kBand5Type, 1);
    set(kHPFBypass, 0);
    set(kHPFFrequency, 60);
    set(kHPFOrder, 12);
    set(kHPFResonance, 1.5f);
    set(kBand2Gain, 12);
    set(kBand2Bypass, 1);
    const auto response = [](double hz) {
        // Frequencies can stay in hertz: each filter has the same degree above and below its
        // fraction line, so the factor of 2 pi cancels.
        const std::complex<double> s{0, hz};
        const auto quadratic = [s](double corner, double q) {
            return s * s + s * corner / q + corner * corner;
        };
        // The bell's two quadratics differ just in Q. At 700 Hz their squared terms cancel, and
        // what remains of the ratio is a * a, or 2.818, which is 9 dB.
        const double a = std::pow(10.0, 9.0 / 40);
        return 20 * std::log10(std::abs(quadratic(700, 1 / a) / quadratic(700, a) * s * s /
                                        quadratic(60, 1.5) * (s * s + 5000.0 * 5000) / quadratic(5000, 2)));
    };

    prefer("Graph Handles", "Hide");
    for (const float rate : {8000.0f, 44100.0f, 384000.0f}) {
        changeSampleRate(rate);
        prefer("Graph Display", "Off");
        const Picture bare = shot();
        prefer("Graph Display", "Total");
        const Picture drawn = shot();

        int checked = 0;
        // The labels cover the curve at the right edge.
        for (int x = 2; x < width - 40; ++x) {
            // `rate / 40` is the upper limit over the lower one, as in 22050 / 20. The half column
            // is added because a column's ink is compared with the curve at the column's middle.
            const double expected = yOf(response(20 * std::pow(rate / 40.0, (x + 0.5) / width)));
            const double next = yOf(response(20 * std::pow(rate / 40.0, (x + 1.5) / width)));
            // Near the bottom the curve runs out of the scanned rows. Where it moves by more than
            // three rows in a column, its ink is spread too far for the mean row to stand for the
            // curve.
            if (expected > height - 20 || std::abs(next - expected) > 3)
                continue;
            double ink = 0;
            double moment = 0;
            for (int y = 0; y < height - 12; ++y) {
                const double under = greenOf(bare.at({x, y}));
                // White drawn over a pixel moves its green towards 255, and this recovers how far:
                // from 55 to 155 is 100 of a possible 200, a share of 0.5. On ground that is
                // already white the curve cannot be told apart, and the division would be by zero.
                const double share = under == 255 ? 0 : (greenOf(drawn.at({x, y})) - under) / (255 - under);
                ink += share;
                moment += share * (y + 0.5);
            }
            // Weighting rows by their ink places the curve more finely than a pixel: shares of
            // 0.25 in row 100 and 0.75 in row 101 give 101.25. A column without ink gives NaN,
            // which fails here too.
            ASSERT_NEAR(moment / ink, expected, 0.5) << rate << " Hz, column " << x;
            ++checked;
        }
        EXPECT_GT(checked, 450);
    }
}

TEST_F(GraphPicture, TheRangeHoldsScaleAndEveryHandleButANotchs)
{
    struct Case {
        int index;
        float value;
        float range;
    };
    // Each adds to those before it.
    const Case cases[] = {
        {kBand3Gain, 18, 18}, {kBand3Type, 1, 18},  {kScale, -30, 30}, {kScale, 0, 6},
        {kHPFOrder, 6, 6},    {kHPF2Order, 6, 6},   {kLPFOrder, 6, 3}, {kHPFResonance, 20, 3},
        {kHPFOrder, 12, 30},  {kHPFOrder, 48, 108},
    };
    // Band 3's 18 dB stops counting once it is a notch, so a scale of 0 brings the range down to
    // 6. With the three pass filters at order 6 it falls to 3. Resonance changes nothing at that
    // order, but at order 12 a resonance of 20 is a peak of 26.02 dB, and the range grows to 30.
    for (const auto& [index, value, range] : cases) {
        set(index, value);
        const auto label = findText(shot(), formatFixed(range, 0) + "dB");
        EXPECT_EQ(axes.range(), range) << index << " at " << value;
        EXPECT_EQ(label.value_or(CPoint{}).y, 2) << range;
    }
}

TEST_F(GraphPicture, LabelsStandAtTheirLines)
{
    showAnalyser();
    // Characters are taken as 6 pixels wide, so 3 for each reach a label's middle, and 4 rows
    // reach the middle of the 7-row font. A label that is not found counts as (0, 0), which is far
    // from these lines.
    const Picture picture = shot();
    for (const auto& [text, hz] : {std::pair{"100", 100}, {"600", 600}, {"4k", 4000}, {"10k", 10000}})
        EXPECT_NEAR(findText(picture, text).value_or(CPoint{}).x + 3 * std::string(text).size(), xOf(hz), 2);
    EXPECT_NEAR(findText(picture, "-12dB").value_or(CPoint{}).y + 4, yOf(-12), 2);
    EXPECT_NEAR(findText(picture, "-80dB", kAnalyserLabel).value_or(CPoint{}).y + 4, height * 80 / 96.0, 2);

    EXPECT_FALSE(shows("500"));
    prefer("Frequency Labels", "1,2,5");
    EXPECT_TRUE(shows("500"));
    EXPECT_FALSE(shows("600"));

    drag(onScrollbar(2), onScrollbar(260));
    drag(onScrollbar(width - 2), onScrollbar(360));
    EXPECT_TRUE(shows("700"));

    // 80k would run into it.
    prefer("Frequency Labels", "2,4,6,8");
    drag(onScrollbar(260), onScrollbar(0));
    changeSampleRate(384000);
    EXPECT_TRUE(shows("100k"));
}

TEST_F(GraphPicture, LabelsStayLegibleOverWhateverLiesThere)
{
    // The unused pass filters' handles wait at both edges, at -6 dB.
    showAnalyser();
    const auto leftOf = [this](std::string_view text, std::uint32_t colour) {
        return findText(shot(), text, colour).value_or(CPoint{}).x;
    };
    // With a range of 18, -6 dB lies two thirds of the way down, and so does -64 dB of the
    // analyser's 96. The handle at the left edge therefore pushes that label aside, while -80 dB
    // keeps column 4.
    EXPECT_GE(leftOf("-64dB", kAnalyserLabel), 8);
    EXPECT_EQ(leftOf("-80dB", kAnalyserLabel), 4);
    const int besideHandle = leftOf("-6dB", 0xFFFFFF);
    prefer("Graph Handles", "Hide");
    EXPECT_GE(leftOf("-6dB", 0xFFFFFF), besideHandle + 4);

    // The flat curve is white, and must not run into the figure like a minus sign.
    const CPoint zero = findText(shot(), "0dB").value_or(CPoint{});
    EXPECT_EQ(zero.y + 4, height / 2);
    EXPECT_LT(greenOf(shot().at({zero.x - 1, height / 2})), 60);

    // The fill lets the dark ground through under both scales, but can still be made out there.
    const Picture bare = shot();
    play(1, 30);
    const Picture low = shot();
    const int column = static_cast<int>(xOf(45));
    const auto fillAt = [&](CPoint point) { return greenOf(low.at(point)) - greenOf(bare.at(point)); };
    for (const CPoint point : {CPoint{15, height - 80}, {column, height - 6}}) {
        EXPECT_GT(fillAt(point), 20);
        EXPECT_LT(fillAt(point), 45);
    }
}

TEST_F(GraphPicture, EveryDecibelLabelCanBeReadWhereverThePassFiltersStand)
{
    showAnalyser();
    const auto readable = [this](const Picture& picture) {
        std::vector<std::string> found;
        // A range of 18 has seven lines: 18 to -18 in steps of 6 for the curve, and 0 to -96 in
        // steps of 16 for the analyser. Labels are gathered in line order, so two results can be
        // compared whole.
        const int lines = axes.lineCount();
        for (int line = 0; line < lines; ++line) {
            // The flat curve may pass through the blank before a short figure.
            const std::string curve = formatFixed(axes.range() - 6.0 * line, 0) + "dB";
            const std::string analyser = formatFixed(-96.0 * line / (lines - 1), 0) + "dB";
            if (findText(picture, curve))
                found.push_back(curve);
            if (findText(picture, analyser, kAnalyserLabel))
                found.push_back("analyser " + analyser);
        }
        return found;
    };
    const auto cornerOf = [this](int band, float hz) {
        return at(hz, 20 * std::log10(plug.getBand(band, 0)->prototypeMagnitude(hz, true)));
    };

    // On a fresh instance at 48 kHz the LPF waits beside the right edge; 20 Hz is the left edge.
    struct Place {
        float rate, hpf, lpf;
    };
    for (const auto& [rate, hpf, lpf] : {Place{48000, 5, 22050},
                                         {44100, 5, 22050},
                                         {48000, 25, 20000},
                                         {48000, 20, 22050},
                                         {96000, 30, 22050}}) {
        changeSampleRate(rate);
        set(kHPFFrequency, hpf);
        set(kLPFFrequency, lpf);
        prefer("Graph Handles", "Hide");
        // With the handles hidden nothing stands in a label's way, so this list is the measure for
        // the pictures that follow. One line on each scale goes without a label, which leaves 12
        // labels at a range of 18.
        const std::vector<std::string> every = readable(shot());
        ASSERT_EQ(every.size(), 2U * (axes.lineCount() - 1)) << rate << testing::PrintToString(every);
        prefer("Graph Handles", "Show");
        EXPECT_EQ(readable(shot()), every) << rate << " Hz, HPF at " << hpf << ", LPF at " << lpf;
        // An HPF tuned below 20 Hz has its handle at the left edge, so its level is taken at 20 Hz
        // and not at its corner.
        for (const CPoint selected : {cornerOf(0, std::max(hpf, 20.0f)), cornerOf(7, lpf)}) {
            mouseMove(selected);
            EXPECT_EQ(readable(shot()), every) << rate << " Hz, a handle at " << selected.x << " selected";
        }
        mouseMove({5, 5});
    }
}

TEST_F(GraphPicture, AHandleShowsItsBandsState)
{
    constexpr std::uint32_t kBand3Colour = 0x7FFF00;
    raiseBell(9);
    const CPoint handle = at(700, 9);
    const CPoint beside = handle + CPoint{0, -5};
    EXPECT_EQ(pixelAt(handle), kBand3Colour);
    EXPECT_NE(pixelAt(beside), kBand3Colour);
    // At 750 Hz the bell is still close to 9 dB, so 3 dB lies inside its fill and clear of the
    // handle.
    const int fill = greenOf(pixel(750, 3));

    hover(find(kBand3Gain));
    EXPECT_EQ(pixelAt(beside), kBand3Colour);
    EXPECT_NEAR(greenOf(pixel(750, 3)), 2 * fill, 20);

    // Dimmed to a green of 159 at half alpha, and left where it was while its curve goes flat.
    set(kBand3Bypass, 1);
    EXPECT_NEAR(greenOf(pixelAt(handle + CPoint{3, 0})), 159 / 2.0, 12);
    EXPECT_LT(greenOf(pixel(750, 3)), 25);
}

TEST_F(GraphPicture, ANotchsCentreIsFinite)
{
    // Exactly the first column's frequency.
    for (float hz = 19.9999f; plug.getBand(2, 0)->getFrequency() != 20 && hz < 20.0001f;
         hz = std::nextafter(hz, 21.0f))
        set(kBand2Frequency, hz);
    set(kBand2Type, 1);
    // The loop above steps one float at a time because a frequency may not come back from its
    // parameter exactly as it was set. Just an exact 20 makes the magnitude zero, whose logarithm
    // is infinite.
    ASSERT_EQ(plug.getBand(2, 0)->prototypeMagnitude(20, false), 0);

    prefer("Graph Readout", "Graph");
    // The leftmost column stands for 20 Hz. The -600 dB expected there is the level of a magnitude
    // of 1e-30, a finite figure in place of the logarithm of zero.
    mouseMove(area.topLeft() + CPoint{0, 50});
    EXPECT_TRUE(shows("Graph: -600.00 dB"));
    EXPECT_EQ(pixelAt({area.left + 2, area.bottom - 4}), 0xFFFF00U);
}

// Far narrower than a column, and midway between two: sampled at the columns' edges alone, the bell would be
// drawn 5 dB short of its handle, and the notch 6 dB deep.
TEST_F(GraphPicture, ABandNarrowerThanAColumnReachesItsHandle)
{
    const int column = static_cast<int>(xOf(2000));
    const auto hz = static_cast<float>(20 * std::pow(1102.5, (column + 0.5) / width));
    set(kBand3Frequency, hz);
    set(kBand3Gain, 18);
    set(kBand3Q, 50);
    prefer("Graph Handles", "Hide");
    prefer("Graph Readout", "Graph");
    for (const auto& [type, peak, readout] :
         {std::tuple{0, 18.0, "Graph: 18.00 dB"}, std::tuple{1, -600.0, "Graph: -600.00 dB"}}) {
        set(kBand3Type, static_cast<float>(type));
        prefer("Graph Display", "Off");
        const Picture bare = shot();
        prefer("Graph Display", "Total");
        const Picture drawn = shot();
        // Each search starts from the end opposite to its goal, so a curve that is not drawn
        // leaves `reached` far from the expected row.
        int reached = type == 0 ? height : 0;
        for (int y = 0; y < height - 12; ++y) {
            if (drawn.at({column, y}) != bare.at({column, y}))
                reached = type == 0 ? std::min(reached, y) : std::max(reached, y);
        }
        // The notch's -600 dB lies far below the graph, so the expected row is held to the last
        // one scanned, `height - 13`.
        EXPECT_NEAR(reached, std::clamp(yOf(peak), 0.0, height - 13.0), 3) << type;
        mouseMove({area.left + column, area.top + height / 4});
        EXPECT_TRUE(shows(readout)) << type;
    }
}

TEST_F(GraphPicture, EachGraphSettingChangesItsOwnFeature)
{
    raiseBell(9);
    set(kBand4Frequency, 700);
    set(kBand4Gain, 6);
    showAnalyser();
    // A thin line may fall a row or so away from the computed point, so the brightest pixel of a
    // small neighbourhood is taken.
    const auto brightest = [this](CPoint point) {
        const Picture around = pictureOf(CRect::between(point, point).insetBy({-1, -2}));
        return std::ranges::max(around.pixels, {}, greenOf);
    };
    const auto features = [&] {
        const double outlineHz = 950;
        const double outlineDb = 20 * std::log10(plug.getBand(3, 0)->prototypeMagnitude(outlineHz, false));
        std::string seen;
        seen += greenOf(pixel(750, 2)) > 40 ? "fill " : "";
        seen += greenOf(brightest(at(outlineHz, outlineDb))) > 100 ? "outline " : "";
        // Both bells are centred on 700 Hz, so their sum is close to 9 + 6 = 15 dB here, well
        // above either outline.
        seen += greenOf(brightest(at(690, 15))) > 240 ? "total " : "";
        seen += pixel(700, 9) == 0x7FFF00 ? "handle " : "";
        seen += greenOf(pixelAt(onScrollbar(300))) > 100 ? "scrollbar " : "";
        return seen;
    };

    struct Case {
        const char* setting;
        const char* label;
        const char* usual;
        const char* seen;
    };
    const Case cases[] = {
        {"Graph Display", "All", "All", "fill outline total handle scrollbar "},
        {"Graph Display", "Total", "All", "total handle scrollbar "},
        {"Graph Display", "Bands", "All", "fill outline handle scrollbar "},
        {"Graph Display", "Off", "All", "handle scrollbar "},
        {"Graph Filled Bands", "Outline", "Filled", "outline total handle scrollbar "},
        {"Graph Handles", "Hide", "Show", "fill outline total scrollbar "},
        {"Graph Scrollbar", "Off", "On", "fill outline total handle "},
        {"Analyser Hides EQ", "Yes", "Yes", "scrollbar "},
    };
    // Each case puts its setting back, so the next one starts from the usual picture. The last
    // case is the exception: its usual label is "Yes" too, so the EQ stays hidden until the click
    // below turns the analyser off, and then the full set must return.
    for (const Case& each : cases) {
        prefer(each.setting, each.label);
        EXPECT_EQ(features(), each.seen) << each.setting << ' ' << each.label;
        prefer(each.setting, each.usual);
    }
    click(find(kGUIAnalyser));
    EXPECT_EQ(features(), cases[0].seen);

    prefer("Graph Background", "Off");
    const int background = greenOf(pixel(200, -9));
    EXPECT_EQ(greenOf(pixel(210, -9)), background);
    for (const auto& [label, grey] : {std::pair{"Dim", 48}, {"Med", 64}, {"Bright", 96}}) {
        prefer("Graph Background", label);
        EXPECT_NEAR(greenOf(pixel(200, -9)), (background + grey) / 2.0, 1) << label;
    }
}

TEST_F(GraphPicture, TheAnalyserDrawsAToneAsItsSettingsSay)
{
    prefer("Graph Display", "Off");
    prefer("Analyser Decay", "Instant");
    showAnalyser();
    const Picture bare = shot();
    play(1, toneHz());
    EXPECT_NEAR(toneTop(bare), height * 14.9 / 96, 1.5);
    prefer("Analyser Depth", "48dB");
    EXPECT_NEAR(toneTop(bare), height * 14.9 / 48, 1.5);
    EXPECT_TRUE(findText(shot(), "-40dB", kAnalyserLabel));
    prefer("Analyser Tilt", "6dB");
    const int sharpTop = toneTop(bare);
    // The tilt turns about 1 kHz. At 44100 Hz the tone is at 1378.125 Hz, or 0.463 octaves above,
    // which lifts it by 2.8 dB to -12.1 dB.
    EXPECT_NEAR(sharpTop, height * (14.9 - 6 * std::log2(toneHz() / 1000)) / 48, 1.5);
    prefer("Analyser Smoothing", "Heavy");
    EXPECT_GT(toneTop(bare), sharpTop + 50);

    prefer("Analyser Smoothing", "None");

    // Both channels carry the tone, so the second trace lies over the white one.
    const CPoint inside = at(toneHz(), -9);
    const double under = greenOf(bare.at(inside - area.topLeft()));
    for (const auto& [label, alpha] : {std::pair{"15%", 0.15}, {"25%", 0.25}, {"50%", 0.5}, {"100%", 1.0}}) {
        prefer("Analyser Opacity", label);
        // The inner step lays white over the ground, and the outer one lays the second trace, with
        // a green of 85, over that. At 50% a ground of 20 becomes 137.5 and then 111.25.
        EXPECT_NEAR(greenOf(pixelAt(inside)), std::lerp(std::lerp(under, 255.0, alpha), 85.0, alpha), 2)
            << label;
    }
    prefer("Analyser Colour", "White/Red");
    EXPECT_EQ(pixelAt(inside), 0xFF0000U);

    // Two fills at 15% add at most about 71 to the red of the ground, so red above 160 can come
    // just from an outline. The bottom 20 rows are left out because labels stand there.
    prefer("Analyser Opacity", "15%");
    const auto hasOutline = [this] {
        const Picture column =
            pictureOf({at(toneHz(), 0).x - 2, area.top, at(toneHz(), 0).x + 2, area.bottom - 20});
        return std::ranges::any_of(column.pixels, [](std::uint32_t pixel) { return pixel >> 16 > 160; });
    };
    for (const auto& [label, filled, outlined] :
         {std::tuple{"Filled", true, false}, {"Outlined", false, true}, {"Both", true, true}}) {
        prefer("Analyser Display", label);
        EXPECT_EQ(greenOf(pixelAt(inside)) != under, filled) << label;
        EXPECT_EQ(hasOutline(), outlined) << label;
    }
}

TEST_F(GraphPicture, TheAnalyserFallsOnceATickByItsDecay)
{
    prefer("Graph Display", "Off");
    showAnalyser();
    const Picture bare = shot();
    for (const auto& [label, factor] :
         {std::pair{"Instant", 0.0}, {"Fast", 0.9}, {"Med", 0.99}, {"Slow", 0.999}}) {
        prefer("Analyser Decay", label);
        play(1, toneHz());
        const int standing = height - toneTop(bare);
        play(0);
        // A repaint of the frame, as for a label that moves, is no tick.
        editor.getFrame()->drawRect(area);
        idle(9);
        // What shrinks is the height above the bottom, which is a level in decibels and not an
        // amplitude. Ten ticks leave 0.35 of it for "Fast", 0.90 for "Med", 0.99 for "Slow" and
        // nothing for "Instant".
        EXPECT_NEAR(height - toneTop(bare), standing * std::pow(factor, 10), 1.5) << label;
    }
}

TEST_F(GraphPicture, TheAnalyserRecoversFromSamplesThatAreNotFinite)
{
    // The slow decay makes this strict: a NaN that got into a held level would stay NaN however
    // often it was multiplied by the decay factor.
    prefer("Analyser Decay", "Slow");
    showAnalyser();
    const Picture bare = shot();
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        play(bad);
        EXPECT_TRUE(shot() == bare);
    }
    play(1, toneHz());
    EXPECT_NEAR(toneTop(bare), height * 14.9 / 96, 1.5);
}

TEST_F(GraphPicture, TheReadoutsFollowThePointer)
{
    raiseBell(9);
    set(kStereoMode, 3);
    // A quarter of the way down is -24 dB on the analyser's 96 dB scale. The frequency below is
    // worked out from the whole column, since `at` drops the fraction and the column need not read
    // 700 Hz.
    const CPoint point{at(700, 0).x, area.top + height / 4};
    const std::string cursor =
        "Cursor: " + formatFixed(20 * std::pow(1102.5, double(point.x - area.left) / width), 1);
    mouseMove(point);
    const auto readouts = [&] {
        const Picture top = pictureOf({area.left, area.top, area.right, area.top + 16});
        std::string seen;
        seen += findText(top, cursor + "Hz") ? "hz " : "";
        seen += findText(top, cursor + "Hz, -24dB") ? "level " : "";
        seen += findText(top, "Analyser: -96dB, -96dB") ? "analyser " : "";
        seen += findText(top, "Graph: 9.00 dB") ? "graph " : "";
        return seen;
    };

    prefer("Graph Readout", "Analyser");
    EXPECT_EQ(readouts(), "");
    showAnalyser();
    mouseMove(point);
    for (const auto& [label, seen] : {std::pair{"Off", ""},
                                      {"Analyser", "hz level analyser "},
                                      {"Graph", "hz graph "},
                                      {"Both", "hz level analyser graph "}}) {
        prefer("Graph Readout", label);
        EXPECT_EQ(readouts(), seen) << label;
    }
    mouseMove({-1, -1});
    EXPECT_EQ(readouts(), "");

    // In the stereo mode "Left" the second trace is silent.
    set(kBand3Gain, 0);
    play(1, toneHz(), 16);
    mouseMove(at(toneHz(), 9));
    // The tone's -14.9 dB is rounded to -15, and the silent channel reads the bottom of the scale.
    EXPECT_TRUE(shows("Analyser: -15dB, -96dB"));
}

} // namespace
} // namespace kelvanor::test
