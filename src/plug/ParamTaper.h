#pragma once

namespace kelvanor {

/// How a normalised value, 0..1, spreads over a parameter's range.
enum ParamTaper : int {
    kTaperLinear,
    kTaperLog,
    kTaperSquare,
    kTaperCube,
    kTaperInteger, ///< Each whole number has an equal share.
    kTaperSteps6,
    kTaperSwitch, ///< On only at exactly 1.
    kTaperSteps12,
    kTaperSCurve,  ///< Finest around the middle.
    kTaperOctaves, ///< The minimum's doublings.
};

struct ParamRange {
    float min = 0;
    float max = 1;
    ParamTaper taper = kTaperLinear;

    /// 0 for a continuous range, 1 for a switch, else the number of its values.
    int stepCount() const;
    int stepSize() const;
};

/// Both directions limit what they take and what they give to its range.
float normalizedToReal(float normalized, const ParamRange& range);
float realToNormalized(float real, const ParamRange& range);

} // namespace kelvanor
