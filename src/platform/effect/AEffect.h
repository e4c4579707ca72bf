#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvanor {

class AudioEffect;
struct AEffect;

/// Four characters as one number, the first in the most significant byte.
constexpr std::int32_t fourCharacterCode(std::string_view characters)
{
    std::uint32_t code = 0;
    for (const char character : characters)
        code = code << 8 | static_cast<unsigned char>(character);
    return static_cast<std::int32_t>(code);
}

/// What an effect tells or asks its host. A host answers 0 to whatever it does not serve.
enum HostOpcode : std::int32_t {
    audioMasterAutomate = 0,         ///< Parameter `index` now has the normalised value `option`.
    audioMasterIdle = 3,             ///< The editor is busy, and offers the host some time.
    audioMasterWantMidi = 6,         ///< `value` is 1 when the effect will take events.
    audioMasterGetTime = 7,          ///< The answer is the address of a `VstTimeInfo`.
    audioMasterIOChanged = 13,       ///< `AEffect::initialDelay` has changed.
    audioMasterGetVendorString = 32, ///< `pointer` has room for `kHostTextSize` characters.
    audioMasterBeginEdit = 43,       ///< A gesture on parameter `index` begins.
    audioMasterEndEdit = 44,         ///< It ends.
};

inline constexpr std::size_t kHostTextSize = 256;

using audioMasterCallback = std::intptr_t (*)(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                              std::intptr_t value, void* pointer, float option);

enum EffectFlag : std::int32_t {
    kEffectHasEditor = 0x1,
    kEffectCanReplace = 0x10,
    kEffectProgramsAreChunks = 0x20,
    kEffectCanReplaceDoubles = 0x1000,
};

/// An effect as its host sees it: plain facts, and the ways in for audio.
struct AEffect {
    /// The arrays hold `numInputs` and `numOutputs` pointers, null for a channel that is absent.
    /// [audio thread]
    template <typename Sample>
    using ProcessEntry = void (*)(AEffect* effect, const Sample* const* inputs, Sample* const* outputs,
                                  std::int32_t frames);

    ProcessEntry<float> process = nullptr;
    ProcessEntry<float> processReplacing = nullptr;
    ProcessEntry<double> processDoubleReplacing = nullptr;

    std::int32_t numPrograms = 0;
    std::int32_t numParams = 0;
    std::int32_t numInputs = 0;
    std::int32_t numOutputs = 0;
    std::int32_t flags = 0;        ///< `EffectFlag` bits.
    std::int32_t initialDelay = 0; ///< The latency, in frames.
    std::int32_t uniqueID = 0;

    AudioEffect* object = nullptr;
    void* user = nullptr; ///< The host's own. Still null while the effect is being constructed.
};

} // namespace kelvanor
