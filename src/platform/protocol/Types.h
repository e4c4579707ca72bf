#pragma once

// The plain data of the host protocol. Host and library each have a C++ runtime of their own, so only such
// data and abstract interfaces pass between them: no container, no exception, no memory for the other to
// free.

#include <cstdint>

namespace kelvanor {

/// Changes whenever an interface or a record of the protocol does.
inline constexpr std::int32_t kProtocolVersion = 1;

enum class AAX_Result : std::int32_t {
    kSuccess = 0,
    kNoSuchParameter = -20001,
    kInvalidValue = -20002,
    kNoRoom = -20003,
    kNotServed = -20004, ///< An object is missing, or a request could not be met.
    kStillInUse = -20005,
    kNoSuchIndex = -20006,
    kNoSuchChunk = -20007,
    kWrongVersion = -20008,
    kNotImplemented = -20009,
    kNullController = -20011,
};

/// Runs `work` at the library's border, where an exception has to become a result.
template <typename Work>
AAX_Result withoutThrowing(Work&& work) noexcept
{
    try {
        return work();
    } catch (...) {
        return AAX_Result::kNotServed;
    }
}

/// Four characters, the first in the most significant byte.
using AAX_Code = std::uint32_t;

consteval AAX_Code aaxCode(const char (&text)[5])
{
    AAX_Code code = 0;
    for (int i = 0; i < 4; ++i)
        code = code << 8 | static_cast<unsigned char>(text[i]);
    return code;
}

/// A channel layout: its index times 65536, plus its number of channels.
enum class AAX_Stem : std::uint32_t { kMono = 1, kStereo = 0x10002, kNone = 0xFF9C0000 };

constexpr int channelsOf(AAX_Stem stem)
{
    return static_cast<int>(static_cast<std::uint32_t>(stem) & 0xFFF);
}

/// One piece of saved state. The host owns `data`.
struct AAX_Chunk {
    AAX_Code id = 0;
    char name[32] = {};
    std::uint32_t size = 0; ///< Going into `GetChunk`, the room at `data`: what `GetChunkSize` announced.
    std::uint8_t* data = nullptr;
};

struct AAX_Point {
    float vertical = 0;
    float horizontal = 0;
};

struct AAX_Rect {
    float top = 0;
    float left = 0;
    float width = 0;
    float height = 0;
};

} // namespace kelvanor
