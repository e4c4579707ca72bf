#pragma once

#include "dsp/BiquadCoefficients.h"

#include <array>

namespace kelvanor {

/// Fits the magnitude of g (1 + x0 z^-1 + x1 z^-2) / (1 + x2 z^-1 + x3 z^-2) to a target, by least squares on
/// a logarithmic grid. The four x take quasi-Newton (BFGS) steps; the best g follows from them directly.
class BiquadFitter {
public:
    static constexpr int kGridSize = 128;
    using Target = std::array<float, kGridSize>;

    /// In radians a sample: from 20 Hz at 44.1 kHz up to Nyquist, whatever the rate in use.
    static double gridFrequency(int point);

    /// In Hz. The fit sees nothing below it.
    static double lowestFrequency(double sampleRate);

    BiquadFitter() { weights.fill(1.0f); }

    void setTarget(const Target& magnitudes)
    {
        targetMagnitude = magnitudes;
        errorKnown = false;
    }

    /// What each point's squared error counts for; 1 until this is called.
    void setWeights(const Target& values)
    {
        weights = values;
        errorKnown = false;
    }

    /// From now on only the poles and the gain are fitted.
    void holdZeros() { zerosHeld = true; }

    void start(const BiquadCoefficients& section);

    /// Reflects the poles into the unit circle, finds the best gain, and returns the sum of squared errors.
    double error();

    /// Takes one step; false if another would not help.
    bool iterate();
    /// Takes steps while they help, but no more than `mostSteps`.
    void run(int mostSteps);

    BiquadCoefficients result() const { return {fitGain, fitGain * x[0], fitGain * x[1], x[2], x[3]}; }

private:
    using Vector = std::array<double, 4>;

    struct Step {
        Vector taken;
        bool helped;
    };

    void updateGradient();
    Step searchLine(const Vector& direction);
    void updateInverseHessian(const Vector& step, const Vector& gradDiff);

    Target targetMagnitude{};
    Target weights{};
    std::array<double, kGridSize> model{}; ///< The magnitudes of `x`, without the gain.
    Vector x{};
    Vector grad{};
    std::array<Vector, 4> hessInv{};
    double fitGain = 0.0;
    double errorOfX = 0.0; ///< As the last gradient found it, which a line search starts from.
    bool errorKnown = false;
    double maxStep = 0.0;
    bool zerosHeld = false;
};

} // namespace kelvanor
