#pragma once

#include <vector>

namespace kelvanor {

/// Half the span of a dB axis that has room for `decibels`, up or down: 3, or a multiple of 6.
float graphRangeDb(float decibels);

/// What the graph shows, and where: logarithmic frequency across, and dB symmetrically about the middle.
/// Coordinates are pixels from the graph's top left corner.
///
/// The frequencies shown always lie between 20 Hz and Nyquist, and span at least an octave.
class GraphAxes {
public:
    static constexpr double kLowestHz = 20;
    /// Between two horizontal grid lines.
    static constexpr int kDecibelsPerLine = 6;

    struct FrequencyLine {
        int digit; ///< The first of its frequency.
        double hz;
    };

    GraphAxes(int width, int height);

    int width() const { return columns; }
    int height() const { return rows; }
    double fmin() const { return lowHz; }
    double fmax() const { return highHz; }
    double nyquist() const { return nyquistHz; }
    /// The dB at the top edge.
    float range() const { return rangeDb; }

    /// A new rate moves the high end to its Nyquist frequency, and answers true.
    bool followSampleRate(float sampleRate);
    /// `decibels` is a result of `graphRangeDb`.
    void setRange(float decibels) { rangeDb = decibels; }

    // Each zooms as near to `hz` as the limits allow.
    void moveLowEnd(double hz);
    void moveHighEnd(double hz);
    void centreOn(double hz);

    double xOf(double hz) const;
    double frequencyAt(double x) const;
    double yOf(double decibels) const { return (0.5 - decibels / (2 * rangeDb)) * rows; }
    double decibelsPerPixel() const { return 2.0 * rangeDb / rows; }

    /// The vertical grid lines, from the highest down.
    std::vector<FrequencyLine> frequencyLines() const;
    /// The horizontal grid lines, from the top row to the bottom one.
    int lineCount() const { return static_cast<int>(2 * rangeDb / kDecibelsPerLine) + 1; }
    int rowOfLine(int line) const { return line * (rows - 1) / (lineCount() - 1); }

private:
    int columns;
    int rows;
    double nyquistHz = 22050;
    double lowHz = kLowestHz;
    double highHz = nyquistHz;
    float rangeDb = 3;
};

} // namespace kelvanor
