// The graph's mouse and wheel.
//
// Any report or gesture may end in the host removing the graph, and so in `onMouseUp`. Whatever is needed
// after one is therefore copied before it.
#include "editor/controls/EQGraph.h"

#include "editor/controls/HandleParams.h"
#include "platform/gui/CFrame.h"
#include "plug/Plug.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvanor {
namespace {

constexpr double kHoverRadius = 10;

/// How much of a parameter's range a sweep across the graph covers, when it shapes a band.
constexpr double kShapingSweep = 1.5;

constexpr Buttons kDragButtons = kLButton | kRButton;
constexpr Buttons kShapingButtons = kRButton | kShift | kAlt;

const HandleDragParams& dragParamsOf(int band, Buttons buttons)
{
    return (buttons & kShapingButtons ? handleAltDragParams : handleDragParams)[band];
}

/// Calls `action` once for each parameter that is named.
template <typename Action>
void forEachParam(const HandleDragParams& params, Action action)
{
    if (params.x != kNoHandleParam)
        action(params.x);
    if (params.y != kNoHandleParam && params.y != params.x)
        action(params.y);
}

/// Band1 to Band6, as against the pass filters.
bool isParametric(int band)
{
    return isAmong(bandGainParams, handleDragParams[band].y);
}

} // namespace

CMouseEventResult EQGraph::onMouseDown(CPoint where, Buttons buttons)
{
    if (isDragging())
        return kMouseEventHandled;
    if (!(buttons & kDragButtons))
        return kMouseEventNotHandled;

    const CPoint point = inGraph(where);
    updateHover(point);
    const int band = selectedHandle;
    if (band == kNoBand) {
        if (!options.showsScrollbar() || !scrollbar.grab(point))
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        showCursor(false, false);
        scrollTo(point);
        return kMouseEventHandled;
    }

    if (buttons & (kControl | kDoubleClick)) {
        if (buttons & kAlt)
            resetBand(band);
        else
            toggleBand(band, buttons);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    fine = false;
    grabOffset = double{curves.handlePosition(band).x} - point.x;
    showCursor(false, false);
    beginHandleEdit(band, point, buttons);
    return kMouseEventHandled;
}

CMouseEventResult EQGraph::onMouseMoved(CPoint where, Buttons buttons)
{
    const CPoint point = inGraph(where);
    setPointer(point);
    if (scrollbar.isGrabbed())
        scrollTo(point);
    else if (edit)
        dragHandle(point, buttons);
    else if (!(buttons & kDragButtons))
        updateHover(point);
    return kMouseEventHandled;
}

CMouseEventResult EQGraph::onMouseUp(CPoint /*where*/, Buttons /*buttons*/)
{
    showCursor(true, false);
    scrollbar.release();
    endHandleEdit();
    selectHandle(kNoBand);
    return kMouseEventHandled;
}

CMouseEventResult EQGraph::onMouseExited(CPoint /*where*/, Buttons /*buttons*/)
{
    setPointer(std::nullopt);
    selectHandle(kNoBand);
    return kMouseEventHandled;
}

bool EQGraph::onWheel(CPoint where, float distance, Buttons buttons)
{
    if (isDragging())
        return true;
    updateHover(inGraph(where));
    const int band = selectedHandle;
    if (band == kNoBand || handleWheelParams[band] == kNoHandleParam)
        return true;

    // Turning the wheel up widens a parametric band, and so lowers its Q.
    const double direction = isParametric(band) ? -qDirection(band) : 1;
    const double pixels = distance * getWheelInc() * (buttons & kShift ? kFineFactor : 1);
    const int index = handleWheelParams[band];
    takeFocus();
    editParameter(index, plug.getParameter(index) + direction * pixels * kShapingSweep / axes.height());
    reportValue();
    return true;
}

void EQGraph::setPointer(std::optional<CPoint> point)
{
    pointer = point;
    if (showsReadouts())
        setDirty();
}

/// The nearest handle within reach; of two that are as near, the lower band's.
int EQGraph::handleAt(CPoint point) const
{
    int nearest = kNoBand;
    double nearestDistance = kHoverRadius;
    for (int band = 0; showsHandles() && band < EQBank::kNumBands; ++band) {
        const Position handle = curves.handlePosition(band);
        const double distance = std::hypot(double{handle.x} - point.x, double{handle.y} - point.y);
        if (distance < nearestDistance) {
            nearest = band;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void EQGraph::updateHover(CPoint point)
{
    followSampleRate();
    selectHandle(handleAt(point));
}

void EQGraph::selectHandle(int band)
{
    if (std::exchange(selectedHandle, band) == band)
        return;
    setDirty();
    reportAs(selectedBandTag, static_cast<float>(band));
}

void EQGraph::scrollTo(CPoint point)
{
    followSampleRate();
    scrollbar.dragTo(point.x);
    setCurveDirty(true);
}

void EQGraph::beginHandleEdit(int band, CPoint point, Buttons buttons)
{
    // Not the filter's gain, which AutoListen may have replaced.
    const int gain = handleDragParams[band].y;
    edit = {band, buttons, point, isParametric(band) ? plug.toRealValue(gain, plug.getParameter(gain)) : 0};
    fine = fine || (buttons & kShift);
    // With AutoListen, the gesture alone changes the band.
    setCurveDirty(true);

    takeFocus();
    forEachParam(dragParamsOf(band, buttons), [this](int index) { getFrame()->beginEdit(index); });
}

void EQGraph::endHandleEdit()
{
    if (const auto ended = std::exchange(edit, std::nullopt))
        forEachParam(dragParamsOf(ended->band, ended->buttons),
                     [this](int index) { getFrame()->endEdit(index); });
}

void EQGraph::dragHandle(CPoint point, Buttons buttons)
{
    const HandleEdit from = *edit;
    if (buttons != from.buttons) {
        endHandleEdit();
        if (isAttached())
            beginHandleEdit(from.band, point, buttons);
        return;
    }
    if (point == from.lastPoint)
        return;

    followSampleRate();
    edit->lastPoint = point;
    edit->lastGain += (from.lastPoint - point).y * axes.decibelsPerPixel();
    const HandleEdit to = *edit;
    if (buttons & kShapingButtons)
        shapeBand(from, to);
    else
        moveHandle(from, to);
    setDirty();
    reportValue();
}

/// Each direction edits only while the pointer moves in it. Otherwise a mere click would round the frequency
/// to a pixel, and pull a band that lies outside the range shown to the edge.
void EQGraph::moveHandle(const HandleEdit& from, const HandleEdit& to)
{
    const auto [frequency, vertical] = handleDragParams[to.band];
    const CPoint step = to.lastPoint - from.lastPoint;

    if (step.x != 0 && !fine) {
        const double hz = std::clamp(axes.frequencyAt(to.lastPoint.x + grabOffset), axes.fmin(), axes.fmax());
        reportParameter(frequency, plug.toNormalizedValue(frequency, static_cast<float>(hz)));
    }

    if (step.y == 0)
        return;
    if (!isParametric(to.band))
        nudgeParameter(vertical, -static_cast<double>(step.y) / axes.height());
    else if (plug.getParameterRealValue(kScale) != 0) // Else no value gives that gain: keep the stored one.
        reportParameter(vertical, plug.toNormalizedValue(vertical, static_cast<float>(to.lastGain)));
}

void EQGraph::shapeBand(const HandleEdit& from, const HandleEdit& to)
{
    const HandleDragParams& params = handleAltDragParams[to.band];
    const CPoint step = to.lastPoint - from.lastPoint;
    const double sweep = qDirection(to.band) * kShapingSweep;
    nudgeParameter(params.x, sweep * step.x / axes.width());
    nudgeParameter(params.y, -sweep * step.y / axes.height());
}

/// 1 if right and up raise the value, else -1.
double EQGraph::qDirection(int band) const
{
    return options.invertsQ() && isParametric(band) ? -1 : 1;
}

void EQGraph::toggleBand(int band, Buttons buttons)
{
    const HandleToggleParams& params = handleToggleParams[band];
    const int index = buttons & kShift ? params.shiftClick : params.click;
    // By the real value, since a host may leave a switch anywhere between 0 and 1.
    if (index != kNoHandleParam)
        editParameter(index, plug.getParameterRealValue(index) != 0 ? 0 : 1);
}

void EQGraph::resetBand(int band)
{
    for (const HandleDragParams& params : {handleDragParams[band], handleAltDragParams[band]})
        forEachParam(params, [this](int index) { editParameter(index, plug.getParameterDefault(index)); });
}

void EQGraph::reportParameter(int index, double normalized)
{
    setValue(static_cast<float>(normalized));
    bounceValue();
    reportAs(index, getValue());
}

void EQGraph::nudgeParameter(int index, double amount)
{
    if (index != kNoHandleParam && amount != 0)
        reportParameter(index, plug.getParameter(index) + amount);
}

/// In a gesture of its own; there is none if nothing would change.
void EQGraph::editParameter(int index, double normalized)
{
    if (std::clamp(static_cast<float>(normalized), 0.0f, 1.0f) == plug.getParameter(index))
        return;
    getFrame()->beginEdit(index);
    reportParameter(index, normalized);
    getFrame()->endEdit(index);
    setDirty();
}

} // namespace kelvanor
