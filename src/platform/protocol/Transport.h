#pragma once

#include <cstdint>

namespace kelvanor {

inline constexpr std::int64_t kTicksPerQuarterNote = 960000;

/// Where the host's song stands at the start of the buffer being rendered. [audio thread]
class AAX_ITransport {
public:
    /// In beats a minute.
    virtual double GetCurrentTempo() noexcept = 0;
    virtual void GetCurrentMeter(std::int32_t& numerator, std::int32_t& denominator) noexcept = 0;
    virtual bool IsTransportPlaying() noexcept = 0;
    virtual void GetCurrentLoopPosition(bool& looping, std::int64_t& startTick,
                                        std::int64_t& endTick) noexcept = 0;
    virtual std::int64_t GetCurrentTickPosition() noexcept = 0;
    virtual std::int64_t GetCurrentNativeSampleLocation() noexcept = 0;

protected:
    ~AAX_ITransport() = default;
};

class AAX_IMIDINode {
public:
    /// Null while the host has no transport. [audio thread]
    virtual AAX_ITransport* GetTransport() noexcept = 0;

protected:
    ~AAX_IMIDINode() = default;
};

} // namespace kelvanor
