#pragma once

#include "editor/controls/GraphAxes.h"
#include "editor/controls/GraphCurves.h"
#include "editor/controls/GraphLabels.h"
#include "editor/controls/GraphOptions.h"
#include "editor/controls/GraphScrollbar.h"
#include "editor/controls/SpectrumAnalyser.h"
#include "editor/framework/nControl.h"
#include "editor/framework/nControlMouse.h"
#include "plug/Tags.h"

#include <optional>

namespace kelvanor {

class Plug;

/// The frequency response, with a handle to edit each band by, over the spectrum analyser.
///
/// It reads the plug-in but never writes to it: an edit is reported to the listener under the parameter's
/// tag, and the band under the pointer under `selectionTag`. [control thread]
class EQGraph : public nControl, public nControlMouse {
public:
    EQGraph(const CRect& size, int tag, CControlListener* listener, const Plug& source,
            const SharedDIB& fontStrip, int selectionTag);

    // The picture (EQGraph.cpp)

    /// A band's index, or `kNoBand`. The handle that is being dragged stays selected.
    void setSelectedHandle(int band);
    int getSelectedHandle() const { return selectedHandle; }
    /// These three do not ask for a redraw.
    void setAnalyserVisible(bool show) { analyserVisible = show; }
    void setAnalyserDecay(double factor) { analyser.setDecay(factor); }
    void setDisplayOptions(GraphOptions newOptions) { options = newOptions; }
    bool isAnalyserVisible() const { return analyserVisible; }
    /// The next draw fits the dB range to the bands again, and redraws the grid.
    void setCurveDirty(bool on);
    const GraphAxes& getAxes() const { return axes; }

    bool isTypeOf(std::string_view name) const override;
    void attached(CViewContainer* parent) override;
    /// Only after this is a new picture composed, so that the analyser stands still when the host repaints.
    void invalid() override;
    void draw(CDrawContext& context) override;

    // The mouse (EQGraphEditing.cpp)

    /// Also after a drag, whose end leaves nothing selected until the pointer moves again.
    int handleUnderPointer() const { return pointer ? handleAt(*pointer) : kNoBand; }

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseExited(CPoint where, Buttons buttons) override;
    using nControl::onWheel;
    bool onWheel(CPoint where, float distance, Buttons buttons) override;

private:
    /// A drag of one handle, for as long as the buttons and keys stay the same.
    struct HandleEdit {
        int band = kNoBand;
        Buttons buttons = 0;
        CPoint lastPoint;
        double lastGain = 0; ///< dB. It follows the pointer past the parameter's limits.
    };

    void followSampleRate();
    bool showsCurves() const { return !(analyserVisible && options.analyserHidesEQ()); }
    bool showsHandles() const { return showsCurves() && options.showsHandles(); }
    bool showsAnalyserReadout() const { return analyserVisible && options.showsAnalyserReadout(); }
    bool showsReadouts() const { return showsAnalyserReadout() || options.showsCurveReadout(); }
    void compose();
    void drawSpectrum();
    void drawScales();
    void drawReadouts(CPoint point);

    // From here on, points are the graph's own.
    CPoint inGraph(CPoint where) const { return where - getViewSize().topLeft(); }
    bool isDragging() const { return edit || scrollbar.isGrabbed(); }
    void setPointer(std::optional<CPoint> point);
    int handleAt(CPoint point) const;
    void updateHover(CPoint point);
    void selectHandle(int band);
    void scrollTo(CPoint point);

    void beginHandleEdit(int band, CPoint point, Buttons buttons);
    void endHandleEdit();
    void dragHandle(CPoint point, Buttons buttons);
    void moveHandle(const HandleEdit& from, const HandleEdit& to);
    void shapeBand(const HandleEdit& from, const HandleEdit& to);
    void toggleBand(int band, Buttons buttons);
    void resetBand(int band);
    double qDirection(int band) const;

    void reportParameter(int index, double normalized);
    void nudgeParameter(int index, double amount);
    void editParameter(int index, double normalized);

    const Plug& plug;
    int selectedBandTag;
    GraphOptions options;

    GraphAxes axes;
    GraphCurves curves{plug, axes};
    GraphLabels labels;
    GraphScrollbar scrollbar{axes};
    SpectrumAnalyser analyser{axes};

    /// What is shown. `offscreen` keeps the background with the grid, from which each picture starts.
    CDIB composition;
    bool fullRedraw = true;
    bool curvesDirty = true;
    bool analyserVisible = false;

    std::optional<CPoint> pointer;
    int selectedHandle = kNoBand;
    double grabOffset = 0; ///< From the pointer across to the handle that is dragged.
    std::optional<HandleEdit> edit;
    bool fine = false; ///< Shift has been held in this drag, which freezes the frequency.
};

} // namespace kelvanor
