#include "plug/Plug.h"

#include "platform/os/Clock.h"
#include "plug/BandRefresh.h"
#include "plug/GlobalSettings.h"

#include <cmath>

namespace kelvanor {
namespace {

/// Rebuilds a second in the two modes that have no long kernel.
constexpr int kRecursiveUpdateRate = 40;

/// A host that renders faster than real time outruns the clock, so this many frames earn a rebuild too.
constexpr std::uint32_t kFramesPerRebuild = 4096;

} // namespace

void Plug::applySettings()
{
    const int oldDelayLength = settings.delayLength;
    settings = CoreSettings::read(GlobalSettings::instance());
    recallAutomates = settings.recallAutomates;
    ballistics = MeterBallistics::of(settings.meterType, getSampleRate());

    // The kernel first: its design takes a while, and until then the old kernel needs the old rings.
    bank.setFFTSize(2 * settings.delayLength);
    lastDesign.reset();
    if (settings.delayLength != oldDelayLength)
        processor.renewDelayRings(settings.delayLength);
    sendBlockSettings();

    if (plugEditor)
        plugEditor->applyPreferences();
}

void Plug::updateDsp(bool force)
{
    refreshBands(bank, params, settings, listenedBand);
    rebuildWhenDue(force);
    sendBlockSettings();
}

/// A design costs up to tens of milliseconds, and a drag would ask for hundreds a second.
void Plug::rebuildWhenDue(bool force)
{
    const int mode = static_cast<int>(params[kMode].value);
    const int rate = mode < kModeMinimumPhase ? kRecursiveUpdateRate : settings.fftUpdateRate;
    const std::int64_t tick = os::monotonicTime().count() * rate / 1000;

    const bool muchRendered = sampleCounter >= kFramesPerRebuild;
    if (muchRendered)
        sampleCounter = 0;

    dspUpdatePending = !force && !muchRendered && tick == lastUpdateTick;
    if (dspUpdatePending)
        return;
    lastUpdateTick = tick;
    rebuildIfChanged(mode);
}

/// Every gesture ends with a forced rebuild, and linked parameters or a reset end dozens in a row.
void Plug::rebuildIfChanged(int mode)
{
    Design design{mode, {}};
    for (int band = 0; band < EQBank::kNumBands; ++band)
        design.second[band] = bank.getBand(band, 0)->getSettings();
    if (std::exchange(lastDesign, design) != design)
        bank.setMode(mode);
}

void Plug::sendBlockSettings()
{
    const bool soloed = params[kSolo].value != 0 || listenedBand != kNoBand;
    processor.setSettings({
        .bypassed = params[kBypass].value != 0,
        .outputGain = std::pow(10.0, params[kGain].value / 20.0),
        .stereoMode = stereoMode(),
        .solo = soloed ? settings.soloMode : SoloMode::kOff,
        .metersPre = metersPre,
        .analyserPre = settings.analyserFollowsMeters ? metersPre : settings.analyserPre,
        .ballistics = ballistics,
        .clipThreshold = settings.clipThreshold,
    });
}

StereoMode Plug::stereoMode() const
{
    return static_cast<StereoMode>(static_cast<int>(params[kStereoMode].value));
}

void Plug::setMeterPrePost(bool pre)
{
    metersPre = pre;
    sendBlockSettings();
}

void Plug::updateLatency()
{
    if (bank.getLatency() == record.initialDelay)
        return;
    record.initialDelay = bank.getLatency();
    ioChanged();
}

void Plug::onTimer()
{
    // The rebuild first, since it may be a change of mode that the latency is waiting for.
    if (dspUpdatePending)
        updateDsp(false);
    updateLatency();
}

} // namespace kelvanor
