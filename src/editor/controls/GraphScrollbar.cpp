/*
 * Maps the range shown onto a logarithmic track and lets the user drag it. A grab decides which
 * part of the bar is held, drags turn x back into a frequency and move that part of the axes, and
 * drawing reads the axes afresh. Release must come before the next grab, since a miss leaves the
 * former hold in place.
 */
#include "editor/controls/GraphScrollbar.h"

#include <cmath>

namespace kelvanor {
namespace {

constexpr int kGrabRows = 8;
constexpr double kGrabDistance = 16;

constexpr int kEndSize = 3;
constexpr Stroke kBarStroke{.alpha = 0.5f};

} // namespace

double GraphScrollbar::placeOf(double hz) const
{
    // With Nyquist at 20 kHz, 200 Hz lies a third of the way along.
    return std::log(hz / GraphAxes::kLowestHz) / std::log(axes.nyquist() / GraphAxes::kLowestHz);
}

bool GraphScrollbar::grab(CPoint point)
{
    const auto centreOfEnd = [this](double hz) { return placeOf(hz) * (axes.width() - 4) + 2.5; };
    const double lowX = centreOfEnd(axes.fmin());
    const double highX = centreOfEnd(axes.fmax());

    if (point.y < axes.height() - kGrabRows)
        return false;
    // The low end is tried first and so wins where both are in reach: with ends at 100 and 110, a
    // point at 108 takes the low one.
    if (std::abs(point.x - lowX) < kGrabDistance)
        scrollMode = ScrollMode::kLowEnd;
    else if (std::abs(point.x - highX) < kGrabDistance)
        scrollMode = ScrollMode::kHighEnd;
    else if (lowX < point.x && point.x < highX)
        scrollMode = ScrollMode::kPan;
    return isGrabbed();
}

void GraphScrollbar::dragTo(int x)
{
    const double place = static_cast<double>(x) / axes.width();
    const double hz = GraphAxes::kLowestHz * std::pow(axes.nyquist() / GraphAxes::kLowestHz, place);
    if (scrollMode == ScrollMode::kLowEnd)
        axes.moveLowEnd(hz);
    else if (scrollMode == ScrollMode::kHighEnd)
        axes.moveHighEnd(hz);
    else if (scrollMode == ScrollMode::kPan)
        axes.centreOn(hz);
}

void GraphScrollbar::drawScrollbar(Canvas& target) const
{
    const auto leftOfEnd = [this](double hz) {
        return static_cast<float>(std::floor(placeOf(hz) * (axes.width() - 5)));
    };
    const float low = leftOfEnd(axes.fmin());
    const float high = leftOfEnd(axes.fmax());
    const float middle = static_cast<float>(axes.height()) - kEndSize / 2.0f;

    const Stroke endStroke{kEndSize, kBarStroke.colour, kBarStroke.alpha};
    for (const float left : {low, high})
        target.drawThickHorizontalLine(left, left + kEndSize, middle, endStroke);
    // Begins where the low end's block stops, so that the two translucent strokes do not blend
    // twice.
    target.drawThickHorizontalLine(low + kEndSize, high, middle, kBarStroke);
}

} // namespace kelvanor
