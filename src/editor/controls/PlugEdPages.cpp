// Building a page, and keeping it up to date.
#include "editor/controls/PlugEd.h"

#include "editor/controls/CPresetMenu.h"
#include "editor/controls/EQGraph.h"
#include "editor/controls/nVU.h"
#include "platform/gui/CFrame.h"
#include "platform/os/Clock.h"
#include "platform/os/Resources.h"
#include "plug/Plug.h"

#include <utility>

namespace kelvanor {
namespace {

struct Page {
    std::string_view layout;
    /// Known beforehand, since a host asks for the size before it opens the editor.
    std::int16_t height;
};

// The position in this table is the page number that the tabs report. A height here serves only
// until the page is built, when fitWindowToPage replaces it with the real one.
constexpr Page kPages[] = {{"ui", 630}, {"uigraph", 472}, {"uiknobs", 329}};

constexpr int kTicksPerSecond = 30;

} // namespace

std::string_view PlugEd::getLayoutText(int page)
{
    return page >= 0 && page < std::ssize(kPages) ? os::findTextResource(kPages[page].layout, "xml") : "";
}

void PlugEd::requestPage(int page)
{
    // This keeps requestedPage a valid index, which open and switchPage use without checking.
    if (getLayoutText(page).empty())
        return;
    requestedPage = page;
    rect.bottom = kPages[page].height;
}

bool PlugEd::open(void* parent)
{
    close();
    // Taken over before building, so that the next idle does not build the same page again.
    shownPage = requestedPage;
    openWithLayout(parent, kPages[shownPage].layout);
    bindControls();
    return true;
}

void PlugEd::idle()
{
    if (getFrame() && requestedPage != shownPage)
        switchPage();
    // The host may have closed the editor while it was resizing.
    if (!getFrame())
        return;

    // The time in milliseconds becomes a count of thirtieths of a second: 1000 and 1033 both give
    // 30, and 1034 gives 31. Calls that fall within the same tick return below.
    const std::int64_t tick = os::monotonicTime().count() * kTicksPerSecond / 1000;
    if (std::exchange(lastTick, tick) == tick)
        return;
    // While the setup panel shows, the graph and the meter stand still. A changed curve stays
    // marked in curveDirty until the panel goes.
    if (!setupVisible)
        refreshDisplays();
    VGEditor::idle();
}

void PlugEd::switchPage()
{
    // First of all: the host is called from in here, and may answer with another idle.
    shownPage = requestedPage;
    removeLayout();
    buildFromXml(getLayoutText(shownPage));
    bindControls();
}

void PlugEd::clearControls()
{
    // The pointers go before the base class lets go of the controls, so none is left pointing at a
    // control that has gone.
    bound = {};
    VGEditor::clearControls();
}

void PlugEd::bindControls()
{
    // Must come first, because showEverything works through the pointers found here.
    findControls();
    for (int index = 0; index < getNumControls(); ++index)
        getControl(index)->setDefaultValue(plug.getParameterDefault(getControlTag(index)));
    showEverything();
    plug.applySettings();
    // Last of all, so that whatever the host does in return finds the page complete.
    fitWindowToPage();
}

void PlugEd::findControls()
{
    bound = {.graph = findControl<EQGraph>(kGUIEQGraph),
             .meter = findControl<nVU>(kGUIVU),
             .meterReadout = findControl<CTextEdit>(kGUIMeterReadout),
             .programMenu = findControl<COptionMenu>(kGUIPresetMenu),
             .stereoMenu = findControl<COptionMenu>(kGUIStereoMode)};

    if (bound.programMenu)
        bound.programMenu->setTransparency(true);
    // The menu is built to hold one check, but a mode and Solo can be marked together. The style
    // has to be set before showEverything marks them.
    if (bound.stereoMenu)
        bound.stereoMenu->setStyle(kMultipleCheckStyle);
}

void PlugEd::showEverything()
{
    for (int index = 0; index < kNumParams; ++index) {
        showAgain(index);
        // Links outlive a page but their outlines do not, so they are drawn again on the new
        // controls.
        if (linkedGroups.groupOf(index) != LinkedGroups::Group::kNone)
            showLink(index);
    }

    // Filled before the current program is chosen in it.
    fillProgramMenu(plug, bound.programMenu);
    showProgram(plug.getProgram());
    showSnapshot(plug.getCurrentSnapshot());
    setAnalyserState(analyserState);
    setPrePost(prePost);
    show(kGUISelectedBand, kNoBand);
    show(kGUIPageChange, shownPage);
    show(kGUISetup, setupVisible);
}

void PlugEd::fitWindowToPage()
{
    // The first control is taken to be the page itself, so a layout must begin with it: its size
    // becomes the window's.
    const CControl* const page = getControl(0);
    if (!page)
        return;

    // Keeps the frame alive to the end of this function, even if the host closes the editor in
    // answer to the resize.
    const CFrame::Hold hold(getFrame());
    rect = {.bottom = static_cast<std::int16_t>(page->getHeight()),
            .right = static_cast<std::int16_t>(page->getWidth())};
    getFrame()->setSize(rect.right, rect.bottom);
    hostRequest(kHostRequestResize, 0);
}

void PlugEd::refreshDisplays()
{
    // The analyser's picture moves by itself, so it is redrawn at each tick and not only after a
    // change.
    if (bound.graph && analyserState)
        bound.graph->setDirty();
    // The graph is tested first, so that on a page without one the flag stays set for the next
    // page that has one.
    if (bound.graph && std::exchange(curveDirty, false))
        bound.graph->setCurveDirty(true);

    if (bound.meter) {
        bound.meter->setLevels(plug.getMeterLevel(false), plug.getMeterLevel(true),
                               plug.getProcessedChannelCount());
        if (bound.meterReadout)
            bound.meterReadout->setText(bound.meter->getReadoutText());
    }

    // Lights the button only if it is dark, so that a lasting clip does not set it again at each
    // tick.
    if (plug.isClipped() && getTagValue(kGUIClip) == 0)
        show(kGUIClip, 1);
}

} // namespace kelvanor
