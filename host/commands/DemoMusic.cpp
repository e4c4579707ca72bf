#include "host/commands/DemoMusic.h"

#include <cmath>
#include <numbers>
#include <random>
#include <span>

namespace kelvanor::host {

namespace {

constexpr int kRate = 48000;
constexpr int kStepFrames = 16000; // A quaver at 90 beats a minute.
constexpr int kStepsPerBar = 8;
constexpr double kBarSeconds = static_cast<double>(kStepsPerBar) * kStepFrames / kRate;
constexpr float kPeak = 0.25f; // -12 dBFS leaves room for any sensible boost.
constexpr double kTurn = 2 * std::numbers::pi;

/// Pitches are in semitones, with 69 for the A of 440 Hz.
struct Chord {
    int bass;
    std::array<int, 4> pitches;
};

constexpr std::array<Chord, 4> kChords{{
    {33, {57, 60, 64, 71}}, // A minor, added ninth
    {29, {53, 60, 64, 69}}, // F major seventh
    {36, {55, 59, 64, 67}}, // C major seventh
    {31, {55, 59, 62, 69}}, // G, added ninth
}};

/// Which of the chord's pitches each quaver plucks.
constexpr std::array<int, kStepsPerBar> kFigure{0, 2, 3, 1, 2, 3, 1, 2};

using Note = std::vector<float>;

double frequencyOf(double pitch)
{
    return 440 * std::exp2((pitch - 69) / 12);
}

/// In seconds. The note fades out at its end as it faded in, so that neither end clicks.
struct Envelope {
    double length;
    double fade;
    double decay;
};

template <typename Source>
Note shape(const Envelope& envelope, Source&& source)
{
    Note note(static_cast<std::size_t>(envelope.length * kRate));
    const double decayPerFrame = std::exp(-1 / (envelope.decay * kRate));
    double level = 1;
    for (std::size_t frame = 0; frame < note.size(); ++frame, level *= decayPerFrame) {
        const double time = static_cast<double>(frame) / kRate;
        const double fade = std::min({time / envelope.fade, (envelope.length - time) / envelope.fade, 1.0});
        note[frame] = static_cast<float>(source(time) * level * fade);
    }
    return note;
}

/// A tone whose harmonics fall by 6 dB an octave, and by 12 above `brightness` Hz.
Note tone(double pitch, double brightness, const Envelope& envelope)
{
    constexpr int kCycle = 4096;
    constexpr double kHighestHarmonic = 12000;
    static const auto sine = [] {
        std::array<double, kCycle> table{};
        for (int i = 0; i < kCycle; ++i)
            table[i] = std::sin(kTurn * i / kCycle);
        return table;
    }();

    const double frequency = frequencyOf(pitch);
    std::vector<double> cycle(kCycle + 1);
    for (int harmonic = 1; harmonic * frequency < kHighestHarmonic; ++harmonic) {
        const double level = 1 / (harmonic * std::hypot(1.0, harmonic * frequency / brightness));
        for (int i = 0; i <= kCycle; ++i)
            cycle[i] += level * sine[i * harmonic % kCycle];
    }
    return shape(envelope, [&](double time) {
        const double position = time * frequency * kCycle;
        const auto whole = static_cast<std::size_t>(position);
        return std::lerp(cycle[whole % kCycle], cycle[whole % kCycle + 1],
                         position - static_cast<double>(whole));
    });
}

/// Noise between two gentle corners, in Hz.
Note noise(std::minstd_rand& random, double lowest, double highest, const Envelope& envelope)
{
    const auto follow = [](double corner) { return 1 - std::exp(-kTurn * corner / kRate); };
    return shape(envelope, [&, fast = follow(highest), slow = follow(lowest), smooth = 0.0,
                            rumble = 0.0](double) mutable {
        const double white = 2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
        smooth += fast * (white - smooth);
        rumble += slow * (smooth - rumble);
        return smooth - rumble;
    });
}

/// A sine that drops from 120 Hz to 46.
Note kickDrum()
{
    constexpr double kDropSeconds = 0.03;
    return shape({0.5, 0.002, 0.11}, [](double time) {
        return std::sin(kTurn * (46 * time + 74 * kDropSeconds * (1 - std::exp(-time / kDropSeconds))));
    });
}

/// What runs past the loop's end sounds at its start. `pan` goes from -1, left, to 1.
void mix(Sound& loop, const Note& note, int step, double level, double pan)
{
    const double angle = (pan + 1) * kTurn / 8;
    const std::array gains{level * std::cos(angle), level * std::sin(angle)};
    for (int channel = 0; channel < kMostChannels; ++channel) {
        std::int64_t frame = std::int64_t{step} * kStepFrames % loop.format().frames;
        for (const float sample : note) {
            loop.channel(channel)[frame] += static_cast<float>(sample * gains[channel]);
            frame = frame + 1 == loop.format().frames ? 0 : frame + 1;
        }
    }
}

void playHarmony(Sound& loop, const Chord& chord, int firstStep)
{
    constexpr double kDetune = 0.06;
    for (const int pitch : chord.pitches)
        for (const double side : {-1.0, 1.0})
            mix(loop, tone(pitch + side * kDetune, 1400, {kBarSeconds + 0.4, 0.4, 9}), firstStep, 0.09,
                0.8 * side);

    const Note bass = tone(chord.bass, 220, {1.3, 0.02, 1.2});
    mix(loop, bass, firstStep, 0.6, 0);
    mix(loop, bass, firstStep + 4, 0.5, 0);

    for (int step = 0; step < kStepsPerBar; ++step) {
        const Note pluck = tone(chord.pitches[kFigure[step]] + 12, 2500, {1.0, 0.004, 0.2});
        const double side = step % 2 == 0 ? -0.5 : 0.5;
        mix(loop, pluck, firstStep + step, 0.16, side);
        mix(loop, pluck, firstStep + step + 3, 0.05, -side); // Its echo.
    }
}

void playDrums(Sound& loop, std::minstd_rand& random, int firstStep)
{
    const Note kick = kickDrum();
    for (const int step : {0, 3, 4})
        mix(loop, kick, firstStep + step, step == 3 ? 0.4 : 0.7, 0);
    for (const int step : {2, 6})
        mix(loop, noise(random, 250, 2500, {0.8, 0.006, 0.14}), firstStep + step, 0.5, -0.1);
    for (int step = 0; step < kStepsPerBar; ++step)
        mix(loop, noise(random, 5000, 12000, {0.5, 0.004, 0.08}), firstStep + step,
            step % 2 == 0 ? 0.12 : 0.2, 0.3);

    // A brush that never leaves the drum fills the gaps between the harmonics.
    for (const double side : {-1.0, 1.0})
        mix(loop, noise(random, 60, 700, {kBarSeconds + 0.4, 0.4, 30}), firstStep, 0.1, side);
}

} // namespace

Sound composeDemoMusic()
{
    Sound loop({kRate, kMostChannels, std::ssize(kChords) * kStepsPerBar * kStepFrames});
    std::minstd_rand random;
    for (int bar = 0; bar < std::ssize(kChords); ++bar) {
        playHarmony(loop, kChords[bar], bar * kStepsPerBar);
        playDrums(loop, random, bar * kStepsPerBar);
    }

    const std::span samples(loop.channel(0), kMostChannels * loop.format().frames);
    const auto [lowest, highest] = std::ranges::minmax(samples);
    const float gain = kPeak / std::max(-lowest, highest);
    for (float& sample : samples)
        sample *= gain;
    return loop;
}

} // namespace kelvanor::host
