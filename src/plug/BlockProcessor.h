#pragma once

#include "dsp/HandOff.h"
#include "plug/AnalyserFeed.h"
#include "plug/BlockSettings.h"
#include "plug/DelayRing.h"
#include "plug/Meters.h"

#include <array>
#include <vector>

namespace kelvanor {

class FFTEQBank;

/// With the bank, all that the audio thread touches. Settings and buffers come in through hand-offs; levels
/// and samples go back through `meters` and `analyser`.
///
/// The bank and the delay rings always take the host's channels as they come, in bypass too. The bank is
/// linear and treats both channels alike, so mid and side can be formed after it just as well as before.
/// Bypass and the stereo mode therefore only choose between two signals that are always running and in time,
/// and a change of either leaves no gap and no stale audio.
class BlockProcessor {
public:
    static constexpr int kMaxBlock = 1024;

    /// It can process once it has work buffers and delay rings.
    explicit BlockProcessor(FFTEQBank& equaliser) : bank(equaliser) {}

    /// [control thread]
    void setSettings(const BlockSettings& newSettings) { settings.send(newSettings); }
    /// The buffers only ever grow, and no block needs more than `kMaxBlock`. [control thread]
    void ensureWorkBuffers(int frames);
    /// Replaces the rings with silent ones for a latency of up to `delayLength`. [control thread]
    void renewDelayRings(int delayLength);

    /// Stereo if there is a second output, else mono. Any pointer may be null, and inputs may be outputs.
    /// A missing first input is silence, and a missing second one repeats the first. [audio thread]
    template <typename Sample>
    void process(const Sample* const* inputs, Sample* const* outputs, int frames);

    Meters meters;
    AnalyserFeed analyser;

private:
    /// The second is null in mono.
    using Channels = std::array<double*, 2>;

    struct WorkBuffers {
        std::array<std::vector<double>, 2> signal;
        std::array<std::vector<double>, 2> spare;
    };

    void processStereoOrMono(Channels signal, int frames);
    void processOneOfTwo(Channels signal, int frames);
    void equalise(Channels signal, int frames);
    void readDry(Channels into, int frames);
    void applyGain(Channels channels, int frames);
    void monitor(bool pre, Channels channels, int frames);

    /// The output gain, which moves to each new value over as many frames as the bands take to glide, so
    /// that neither a change nor its automation clicks. [audio thread]
    class GainGlide {
    public:
        /// Multiplies every frame of `channels` by the gain, on its way to `to`.
        void apply(double to, Channels channels, int frames);
        /// Stands at `to` at once.
        void jump(double to);

    private:
        double now = 1;
        double target = 1;
        double step = 0;
        int framesLeft = 0;
    };

    FFTEQBank& bank;
    GainGlide outputGain;
    HandOff<BlockSettings> settings;
    HandOff<WorkBuffers> workBuffers;
    HandOff<std::array<DelayRing, 2>> delayRings;
    int workCapacity = 0; ///< [control thread]
    int latency = 0;      ///< Of the block in hand. [audio thread]
};

} // namespace kelvanor
