// The level meter.
#include "editor/controls/GraphTest.h"

#include "editor/controls/nVU.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CTextEdit.h"
#include "platform/os/headless/MessageLoop.h"

#include <limits>

namespace kelvanor::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kLabelGrey = 0xA0A0A0;
constexpr int kNoRow = -1;

class Meter : public GraphTest {
protected:
    using Rows = std::pair<int, int>;

    /// Draws the meter alone, since an idle tick would give it the plug-in's levels.
    Picture show(float left, float right, int channels = 2)
    {
        meter.setLevels(left, right, channels);
        CBitmap bitmap(meter.getWidth(), meter.getHeight());
        CDrawContext context(bitmap);
        // Moves the meter's corner to the bitmap's origin, so the rows and columns in these tests
        // count from the meter itself.
        context.setOffset(-meter.getViewSize().topLeft());
        meter.draw(context);

        Picture picture{{bitmap.getWidth(), bitmap.getHeight()}, {}};
        for (const Pixel pixel : bitmap.getPixels())
            picture.pixels.push_back(pixel & 0xFFFFFF);
        return picture;
    }

    /// The first row in each half that is far brighter than the background, at `inset` from the side.
    static Rows firstBright(const Picture& picture, int inset)
    {
        // The mask is met when at least one channel is 128 or more. The right half is read at the
        // mirrored column, and a half with nothing bright gives `kNoRow`.
        const auto scan = [&](int x) {
            for (int y = 0; y < picture.size.height; ++y)
                if (picture.at({x, y}) & 0x808080)
                    return y;
            return kNoRow;
        };
        return {scan(inset), scan(picture.size.width - inset)};
    }
    static Rows barTops(const Picture& picture) { return firstBright(picture, 20); }
    static Rows peakLines(const Picture& picture) { return firstBright(picture, 7); }

    nVU& meter = find<nVU>(kGUIVU);
};

TEST_F(Meter, BarsAndPeaksStandAtTheirLevelsAndInsideTheScale)
{
    using Limits = std::numeric_limits<float>;
    struct Case {
        float level;
        int peakRow;
        int barRow; ///< Only every other row is lit.
    };
    const Case cases[] = {{1, 70, 70},
                          {0.1f, 119, 120},
                          {8, 10, 10},
                          {1e9f, 10, 10},
                          {Limits::infinity(), 10, 10},
                          {0, 235, kNoRow},
                          {-1, 235, kNoRow},
                          {Limits::quiet_NaN(), 235, kNoRow}};
    for (const Case& each : cases) {
        // Peaks outlast a case, so they are cleared first. The order matters: a click drops the
        // peaks to the levels then present, so those must already be zero.
        meter.setLevels(0, 0, 2);
        meter.onMouseDown({}, kLButton);
        const Picture picture = show(each.level, 1);
        EXPECT_EQ(barTops(picture), Rows(each.barRow, 70)) << each.level;
        EXPECT_EQ(peakLines(picture), Rows(each.peakRow, 70)) << each.level;
    }

    // With one channel both halves follow the first level, the second is ignored, and the readout
    // has a single figure.
    const Picture mono = show(0.1f, 1, 1);
    EXPECT_EQ(barTops(mono), Rows(120, 120));
    EXPECT_EQ(peakLines(mono), Rows(119, 119));
    EXPECT_EQ(meter.getReadoutText(), "-20.0");
}

TEST_F(Meter, EachScalePutsItsZeroLabelAtItsReferenceLevel)
{
    struct Case {
        const char* scale;
        float reference;
        int zeroRow;
        const char* lowestLabel;
        const char* readout;
    };
    const Case cases[] = {{"FS", 1, 70, "-137", "0.0        -6.0"},
                          {"K-12", 0.2512f, 100, "-129", "12.0        6.0"},
                          {"K-14", 0.1995f, 100, "-137", "14.0        8.0"},
                          {"K-20", 0.1f, 115, "-124", "20.0        14.0"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.scale);
        prefer("Meter Scale", each.scale);
        // The references are -12, -14 and -20 dB for the K scales, so a level of 1 reads 12.0,
        // 14.0 and 20.0 on them, and 0.5 reads 6 dB less.
        meter.setLevels(each.reference, 0, 2);
        meter.onMouseDown({}, kLButton);
        const Picture picture = show(each.reference, 0);
        EXPECT_NEAR(peakLines(picture).first, each.zeroRow, 1);
        EXPECT_EQ(picture.at({34, each.zeroRow}), kLabelGrey);
        EXPECT_EQ(findText(picture, each.lowestLabel, kLabelGrey).value_or(CPoint{}).y, 216);
        show(1, 0.5f);
        EXPECT_EQ(meter.getReadoutText(), each.readout);
    }
}

TEST_F(Meter, PeaksAreHeldAsTheSettingSays)
{
    const auto peaksAfter = [this](std::chrono::seconds wait) {
        os::headless::advance(wait);
        show(0.1f, 0);
        return meter.getReadoutText();
    };
    for (const std::string mode : {"5Sec", "Off", "Clicked"}) {
        SCOPED_TRACE(mode);
        prefer("Meter Peak/Hold", mode);
        EXPECT_EQ(peakLines(show(1, 0)).first, mode == "Off" ? kNoRow : 70);
        // A new peak on either side begins the hold anew for both.
        os::headless::advance(3s);
        // The left peak is 3 seconds old when the right one arrives. Five seconds later it is 8
        // seconds old and must still be held, and one second more releases both unless a click is
        // needed. "Off" hides just the lines, since its readout holds in the same way.
        show(0, 0.5f);
        EXPECT_EQ(peaksAfter(5s), "0.0        -6.0");
        EXPECT_EQ(peaksAfter(1s), mode == "Clicked" ? "0.0        -6.0" : "-20.0        -inf");
    }

    // "Clicked" comes last in the loop, so the peaks are still held here. The right button leaves
    // them, and the left one drops them to the present levels of 0.1 and 0.
    click(meter, kRButton);
    EXPECT_EQ(meter.getReadoutText(), "0.0        -6.0");
    click(meter);
    EXPECT_EQ(meter.getReadoutText(), "-20.0        -inf");
}

TEST_F(Meter, ShowsTheAudioThatPasses)
{
    set(kGain, -6);
    play(0, 1000, 1); // The gain glides there first.
    // A level of 0.5 is -6.02 dB, and the gain takes off 6 more, which gives the -12.0 of the
    // readout.
    play(0.5f, 1000, 1);
    const Rows tops = barTops(pictureOf(areaOf(meter)));
    EXPECT_NEAR(tops.first, 102, 1);
    EXPECT_EQ(tops.second, tops.first);
    EXPECT_EQ(find<CTextEdit>(kGUIMeterReadout).getText(), "-12.0        -12.0");
}

} // namespace
} // namespace kelvanor::test
