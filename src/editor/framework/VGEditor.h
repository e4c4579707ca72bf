#pragma once

#include "editor/framework/iVSTFrameCallbackInterface.h"
#include "platform/gui/AEffGUIEditor.h"
#include "platform/gui/CControl.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvanor {

class iCGinterface;
class LayoutElement;
struct XMLElement;

/// The host's numbers for the outlines of controls.
enum HighlightColor {
    kHighlightBlack = -1,
    kHighlightRed,
    kHighlightBlue,
    kHighlightGreen,
    kHighlightYellow
};

/// The part of an editor that knows nothing of the product: it builds views from a layout, keeps a flat list
/// of their controls, and carries values between those and the effect's parameters by tag.
///
/// It lives as long as its effect, and everything may be called while it is closed: the list is empty then.
/// [control thread]
class VGEditor : public AEffGUIEditor, public CControlListener, public iVSTFrameCallbackInterface {
public:
    explicit VGEditor(AudioEffectX* owner);
    ~VGEditor() override;

    /// Both open a frame of the editor's rectangle, in place of one that is open. A layout is an XML
    /// resource, and a missing one leaves the frame empty.
    bool openWithLayout(void* parent, std::string_view layoutName);
    /// Needs no layout: a name, a dial and a value for each parameter. The host is offered no clicks.
    bool openGeneric(void* parent, int fontBitmapId);
    void close() override;

    /// Tab is left to the host.
    bool onKeyDown(const VstKeyCode& key) override;
    bool onKeyUp(const VstKeyCode& key) override;

    /// The list is in the layout's order, each page before its content.
    int getNumControls() const { return static_cast<int>(controls.size()); }
    /// Beyond the list, the frame's own child of that index if it is a control; otherwise null.
    CControl* getControl(int index) const;
    /// The tag that the control had when it was listed; -1 outside the list.
    int getControlTag(int index) const;
    /// -1 when there is none after the index `after`.
    int findNextControlWithTag(int tag, int after = -1) const;
    /// The first control with this tag, if it is a `Control`.
    template <typename Control = CControl>
    Control* findControl(int tag) const
    {
        return dynamic_cast<Control*>(getControl(findNextControlWithTag(tag)));
    }
    /// The value of the first control with this tag, or -1.
    float getTagValue(int tag) const;

    /// Shows `value` in every control with the tag `index`.
    void setParameter(int index, float value) override;
    /// Sends the control's value to the parameter of its tag.
    void valueChanged(CControl& control) override;

    float getParameter(int index) const;
    std::string getParameterName(int index) const;
    std::string getParameterLabel(int index) const;
    /// `alternative` asks for a parameter's other notation, of which this class knows none: it reads typed
    /// text as a normalised value.
    virtual std::string getParameterDisplay(int tag, bool alternative) const;
    virtual void setParameterFromString(int tag, std::string_view text, bool alternative);

    /// Remembered while closed and across layouts. `color` is a `HighlightColor`; other numbers wrap round.
    virtual void setControlHighlight(int tag, bool on, int color);
    /// Cyan for an even `selector`, magenta for an odd one. It lasts only as long as the controls.
    void setControlFocusHighlight(int tag, bool on, int selector);

    /// Null, as at first, answers every request with 0.
    void setHostCallback(iVSTFrameCallbackInterface* callback) { hostCallback = callback; }
    const iVSTFrameCallbackInterface* getHostCallback() const { return hostCallback; }
    std::intptr_t hostRequest(int request, std::intptr_t value) override;
    /// Leaves `tag` as it is where there is no control.
    void getTagAtPoint(int x, int y, int& tag) override;

    /// Nothing if the resource is missing.
    static std::optional<std::string> loadResourceCopy(std::string_view name, std::string_view type);

protected:
    /// Both add a layout's views to the frame, and list the controls anew. Of malformed text, what could be
    /// read is built.
    void loadLayoutResource(std::string_view name);
    void buildFromXml(std::string_view text);
    /// Empties the list and then the frame, to make room for another layout. The listeners hear the end of a
    /// drag from in here.
    void removeLayout();

    /// What a layout's "tag" attribute stands for; -1 for an unknown name, which here is every name.
    virtual int tagFromName(std::string_view name) const;
    /// Makes the elements that are not stock ones. Null leaves the element out, with its content.
    virtual std::unique_ptr<CView> createCustomControl(const LayoutElement& element);
    /// The views are there, but not yet listed.
    virtual void afterLayoutBuilt() {}

    /// Makes a view of `first` and of each element after it, and of their content.
    void buildControls(const XMLElement* first, CViewContainer* container, CControlListener* listener);

    void rebuildControlList();
    /// Runs before the views go: an editor that keeps pointers to controls forgets them in its override.
    virtual void clearControls();
    /// Takes up tags that have been changed since their controls were listed.
    void rebuildTagList();

private:
    struct ListedControl {
        const CView* view;
        /// The view itself, or else its wrapper.
        CControl* control;
        int tag;
        std::unique_ptr<CControl> wrapper;
    };

    /// Whoever removes a listed view, and from inside whatever call, the list does not keep it.
    void viewRemoved(const CView& view) override;

    void openFrame(void* parent, iVSTFrameCallbackInterface* callback);
    void collectControls(const iCGinterface* container);
    void reapplyHighlights();
    template <typename Control, typename Change>
    void changeControls(int tag, Change change);

    std::vector<ListedControl> controls;
    /// Colour by tag.
    std::map<int, int> highlights;
    iVSTFrameCallbackInterface* hostCallback = nullptr;
};

} // namespace kelvanor
