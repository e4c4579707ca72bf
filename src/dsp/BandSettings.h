#pragma once

namespace kelvanor {

enum EQType : int {
    kEQOff,
    kEQHighPass,
    kEQLowShelf,
    kEQBell,
    kEQNotch,
    kEQHighShelf,
    kEQLowPass,
    kEQBandPass,
    kEQAllPass,
};

inline constexpr int kMaxOrder = 8;

/// Second-order sections in a filter of `order`; an odd order's last one is of first order.
constexpr int sectionCount(int order)
{
    return (order + 1) / 2;
}

inline constexpr int kMaxSections = sectionCount(kMaxOrder);

/// All that shapes a band's response.
struct BandSettings {
    int type = kEQOff;
    int order = 2; ///< The slope in steps of 6 dB an octave, 1 to `kMaxOrder`.
    int bypass = 1;
    float frequency = 1000.0f; ///< Hz
    float gain = 0.0f;         ///< dB
    float q = 0.707f;
    float shift = 0.5f;      ///< Percent by which a shelf's resonance leans to one side.
    float musicality = 0.0f; ///< dB by which a bell's gain narrows it.

    bool isPassFilter() const { return type == kEQHighPass || type == kEQLowPass; }
    bool isShelf() const { return type == kEQLowShelf || type == kEQHighShelf; }
    bool isPeak() const { return type == kEQBell || type == kEQBandPass; }

    bool operator==(const BandSettings&) const = default;
};

} // namespace kelvanor
