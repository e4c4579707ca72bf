#include "system/validation/CheckedRenderer.h"

#include <xmmintrin.h>

#include <bit>
#include <cmath>

namespace kelvanor::test {

namespace {

/// On either side of a buffer. The count is odd, so that the buffer is not aligned.
constexpr int kGuardSamples = 33;

/// A NaN that no arithmetic makes. It fills the guards, and each output before the call.
constexpr std::uint32_t kPoisonBits = 0x7FC5A5A5;
constexpr auto kPoison = std::bit_cast<float>(kPoisonBits);

/// The rest of the register are flags that any arithmetic may raise.
constexpr unsigned kModeBits = 0xFFC0;

bool areIdentical(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

int changedGuards(const std::vector<float>& buffer, int frames)
{
    int changed = 0;
    for (int i = 0; i < kGuardSamples; ++i)
        changed +=
            !areIdentical(buffer[i], kPoison) + !areIdentical(buffer[kGuardSamples + frames + i], kPoison);
    return changed;
}

} // namespace

CheckedRenderer::CheckedRenderer(host::Instance& rendered) : instance(rendered)
{
    RealtimeWatch::lookInto(instance.library().file().filename().string().c_str());
    inputs.fill(std::vector<float>(kLongestBlock + 2 * kGuardSamples));
    outputs = inputs;
}

void CheckedRenderer::render(host::Sound& sound, int first, int frames)
{
    for (int channel = 0; channel < instance.channels(); ++channel) {
        std::fill_n(inputs[channel].data(), frames + 2 * kGuardSamples, kPoison);
        std::fill_n(outputs[channel].data(), frames + 2 * kGuardSamples, kPoison);
        std::copy_n(sound.channel(channel) + first, frames, &inputs[channel][kGuardSamples]);
    }

    Buffers& written = inPlace ? inputs : outputs;
    callWatched(inputs, written, frames);

    for (int channel = 0; channel < instance.channels(); ++channel) {
        found.strayWrites += changedGuards(inputs[channel], frames) + changedGuards(outputs[channel], frames);
        const float* input = &inputs[channel][kGuardSamples];
        const float* output = &written[channel][kGuardSamples];
        float* samples = sound.channel(channel) + first;
        for (int frame = 0; frame < frames; ++frame) {
            found.strayWrites += !inPlace && !areIdentical(input[frame], samples[frame]);
            if (!std::isfinite(output[frame]))
                ++(areIdentical(output[frame], kPoison) ? found.unwritten : found.notFinite);
            samples[frame] = output[frame];
        }
    }
}

void CheckedRenderer::render(host::Sound& sound, int blockLength)
{
    const auto frames = static_cast<int>(sound.format().frames);
    for (int first = 0; first < frames; first += blockLength)
        render(sound, first, std::min(blockLength, frames - first));
}

void CheckedRenderer::callWatched(Buffers& from, Buffers& to, int frames)
{
    const std::array sources{&from[0][kGuardSamples], &from[1][kGuardSamples]};
    const std::array targets{&to[0][kGuardSamples], &to[1][kGuardSamples]};
    const unsigned mode = _mm_getcsr();
    const auto offences = offencesOf([&] { instance.render(sources.data(), targets.data(), frames); });
    found.modeChanges += (_mm_getcsr() & kModeBits) != (mode & kModeBits);
    _mm_setcsr(mode);

    found.offences.allocations += offences.allocations;
    found.offences.frees += offences.frees;
    found.offences.locks += offences.locks;
}

host::Sound noiseFor(host::Instance& instance, int frames, unsigned seed)
{
    host::Sound noise(
        {static_cast<int>(instance.context().transport.sampleRate), instance.channels(), frames});
    Random random(seed);
    std::uniform_real_distribution<float> sample(-1, 1);
    for (int channel = 0; channel < instance.channels(); ++channel)
        std::generate_n(noise.channel(channel), frames, [&] { return sample(random); });
    return noise;
}

int randomBlockLength(Random& random, int longest)
{
    return static_cast<int>(std::lround(std::pow(longest, std::uniform_real_distribution()(random))));
}

std::ostream& operator<<(std::ostream& stream, const RenderFaults& faults)
{
    return stream << faults.notFinite << " samples not finite, " << faults.unwritten << " unwritten, "
                  << faults.strayWrites << " stray writes, " << faults.modeChanges
                  << " changes of floating-point mode, " << faults.offences;
}

} // namespace kelvanor::test
