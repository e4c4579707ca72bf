#pragma once

#include <atomic>

namespace kelvanor {

enum MeterType { kMeterDigital, kMeterPPM, kMeterVU, kMeterBBC };

/// The share of its distance to the level that an envelope covers in one sample.
struct MeterBallistics {
    double attack = 1; ///< Never below `release`.
    double release = 1;

    static MeterBallistics of(MeterType type, double sampleRate);
};

double meterCoefficient(MeterType type, bool attack, double sampleRate);

/// The two level envelopes and the clip flag: written by the audio thread, read and cleared by any.
class Meters {
public:
    /// With `right` null that envelope stands still. [audio thread]
    void followMeters(const double* left, const double* right, int frames, MeterBallistics ballistics);

    /// Sets the flag if a sample is beyond `threshold`. `right` may be null. [audio thread]
    void detectClipping(const double* left, const double* right, int frames, double threshold);

    double getLevel(bool right) const { return right ? meterRight : meterLeft; }
    /// Of the last block followed: 1 where there was no right channel to follow.
    int getChannelCount() const { return followed; }
    void clearLevels() { meterLeft = meterRight = 0; }

    bool isClipped() const { return clipped; }
    void setClipped(bool value) { clipped = value; }

private:
    static_assert(std::atomic<double>::is_always_lock_free);

    std::atomic<double> meterLeft = 0;
    std::atomic<double> meterRight = 0;
    std::atomic<bool> clipped = false;
    std::atomic<int> followed = 2;
};

} // namespace kelvanor
