/*
 * Sets host parameters on a live plug and reads back the settings that its equaliser bands end up
 * with. The rig writes in the user's units and forces the update, so band() can be read straight
 * after a set. One test covers the plain mapping from parameter to band, the others the gestures
 * that let a single band be heard while it is dragged. For those the order counts: options first,
 * then applySettings, then beginEdit and its endEdit.
 */
#include "plug/PlugRig.h"

namespace kelvanor::test {
namespace {

class Bands : public PlugTest {
protected:
    const BandSettings& band(int index) const { return rig.plug.getBand(index, 1)->getSettings(); }

    std::vector<int> bandsThatAreOn() const
    {
        std::vector<int> on;
        for (int index = 0; index < EQBank::kNumBands; ++index) {
            if (!band(index).bypass)
                on.push_back(index);
        }
        return on;
    }

    PlugRig rig;
};

TEST_F(Bands, EachTakesItsOwnParameters)
{
    // The order matters, because a gain is stored as a fraction of the Scale in force when it is
    // set. Band 1's 9 dB becomes 9 / 18, and the later Scale of -36 turns that half into -18 dB.
    const std::pair<int, float> values[] = {
        {kHPFBypass, 0},    {kHPFFrequency, 30},   {kHPFResonance, 2}, {kHPFOrder, 48}, {kHPF2Frequency, 40},
        {kHPF2Order, 6},    {kLPFFrequency, 9000}, {kLPFResonance, 3}, {kLPFOrder, 24}, {kBand1Gain, 9},
        {kBand1Shift, 40},  {kBand2Bypass, 1},     {kBand3Type, 1},    {kBand4Q, 4},    {kBand6Type, 1},
        {kBand6Shift, -60}, {kMusicality, 5},      {kScale, -36},      {kFShift, 200},
    };
    for (const auto& [index, real] : values)
        rig.set(index, real);

    // Index 0 is the HPF, 1 to 6 are the numbered bands, 7 is the LPF and 8 the HPF2. A slope
    // becomes an order at 6 dB each, so 48 gives 8 and 6 gives 1.
    const BandSettings expected[] = {
        {kEQHighPass, 8, 0, 30, 0, 2},
        {kEQLowShelf, 2, 0, 160, -18, 0.707f, 40, 5},
        {kEQBell, 2, 1, 260, 0, 0.707f, 0.5f, 5},
        {kEQNotch, 2, 0, 900, 0, 0.707f, 0.5f, 5},
        {kEQBell, 2, 0, 4000, 0, 4, 0.5f, 5},
        {kEQBell, 2, 0, 16000, 0, 0.707f, 0.5f, 5},
        {kEQBell, 2, 0, 22000, 0, 0.707f, -60, 5},
        {kEQLowPass, 4, 1, 9000, 0, 3},
        {kEQHighPass, 1, 1, 40},
    };
    for (int index = 0; index < EQBank::kNumBands; ++index) {
        SCOPED_TRACE(index);
        for (const auto member : {&BandSettings::type, &BandSettings::order, &BandSettings::bypass})
            EXPECT_EQ(band(index).*member, expected[index].*member);
        // The tolerance is relative, so an expected 0 has to be met exactly.
        for (const auto member : {&BandSettings::frequency, &BandSettings::gain, &BandSettings::q,
                                  &BandSettings::shift, &BandSettings::musicality})
            EXPECT_NEAR(band(index).*member, expected[index].*member,
                        std::abs(expected[index].*member) * 1e-5);
    }
}

TEST_F(Bands, AutoListenLeavesOnlyTheBandBeingEdited)
{
    const struct {
        int parameter, band;
        std::string_view gainOption, qOption;
        EQType type;
        float gain, q;
    } cases[] = {
        {kBand1Frequency, 1, "0dB", "Actual Q", kEQLowPass, 0, 0.707f},
        {kBand3Q, 3, "Correct", "12", kEQBandPass, 4.5f, 12},
        {kBand6Frequency, 6, "+12dB", "Actual Q", kEQHighPass, 12, 0.707f},
    };
    // A gain that is neither 0 nor 12 shows whether the option replaced it or, with "Correct",
    // kept it.
    for (const int gain : bandGainParams)
        rig.set(gain, 4.5f);
    // With the HPF on as well, a gesture has to silence more than the numbered bands.
    rig.set(kHPFBypass, 0);
    rig.set(kAutoListenMode, 1);

    for (const auto& each : cases) {
        choose("AutoListen Gain", each.gainOption);
        choose("AutoListen Q", each.qOption);
        rig.plug.applySettings();
        // A copy, since band() returns a reference to settings that the gesture is about to
        // change.
        const BandSettings before = band(each.band);

        rig.plug.beginEdit(each.parameter);
        EXPECT_EQ(bandsThatAreOn(), std::vector{each.band});
        EXPECT_EQ(band(each.band).type, each.type);
        EXPECT_FLOAT_EQ(band(each.band).gain, each.gain);
        EXPECT_FLOAT_EQ(band(each.band).q, each.q);
        rig.plug.endEdit(each.parameter);
        EXPECT_EQ(band(each.band), before);
    }

    choose("AutoListen Ignores Q", "Yes");
    rig.plug.applySettings();
    rig.plug.beginEdit(kBand4Q);
    rig.plug.beginEdit(kBand4Gain);
    // The HPF and bands 1 to 6: neither the ignored Q nor a gain gesture isolates band 4.
    EXPECT_EQ(bandsThatAreOn().size(), 7u);
}

TEST_F(Bands, SwitchingAutoListenOffInMidDragLeavesNoBandAlone)
{
    rig.set(kAutoListenMode, 1);
    rig.plug.beginEdit(kBand2Frequency);
    // The gesture is still open here, so the other bands must come back although its endEdit finds
    // the mode already off.
    rig.set(kAutoListenMode, 0);
    rig.plug.endEdit(kBand2Frequency);
    EXPECT_EQ(bandsThatAreOn(), (std::vector{1, 2, 3, 4, 5, 6}));
}

} // namespace
} // namespace kelvanor::test
