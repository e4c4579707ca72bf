// The layout elements that are the product's own.
#include "editor/controls/PlugEd.h"

#include "editor/controls/CBandButton.h"
#include "editor/controls/CEQKnob.h"
#include "editor/controls/CEQSlider.h"
#include "editor/controls/CPresetMenu.h"
#include "editor/controls/EQGraph.h"
#include "editor/controls/Menus.h"
#include "editor/controls/SetupWindow.h"
#include "editor/controls/nPageSelect.h"
#include "editor/controls/nVU.h"
#include "editor/framework/BitmapCache.h"
#include "editor/framework/LayoutElement.h"
#include "editor/framework/nHighlightSheet.h"
#include "plug/TagNameTable.h"

#include <new>

namespace kelvanor {
namespace {

constexpr int kFontBitmap = 101;
constexpr int kKnobBitmap = 700;

/// An element, with the two objects that some views need besides.
struct ProductElement : LayoutElement {
    // The braces in createCustomControl fill the copied element first and then these two in order,
    // so keep the order of the members.
    PlugEd& editor;
    Plug& plug;

    int altTag() const { return tagIdFromName(getAttribute("alttag").value_or("")); }
    SharedDIB font() const { return getAttributeBitmap("font"); }
    HoverReport hover() const { return {kGUISelectedBand, static_cast<float>(getAttributeInt("band"))}; }

    // Serves controls whose constructor starts with the rectangle, the listener and the tag. A
    // view with other leading arguments is built directly in its maker.
    template <typename Control, typename... Rest>
    std::unique_ptr<Control> make(Rest&&... rest) const
    {
        return std::make_unique<Control>(rect, listener, tag, std::forward<Rest>(rest)...);
    }
};

using Element = const ProductElement&;
using View = std::unique_ptr<CView>;

View container(Element e)
{
    return std::make_unique<nCGViewContainer>(e.rect, e.getAttributeBool("hide"));
}

// One maker for both kinds of page, which must therefore keep the same constructor arguments.
template <typename Page>
View page(Element e)
{
    return std::make_unique<Page>(e.rect, e.tag, e.getAttributeInt("pagenumber"), e.background());
}

View pageTab(Element e)
{
    return e.make<nPageSelect>(e.getAttributeInt("val"));
}

View sheet(Element e)
{
    return std::make_unique<nHighlightSheet>(e.rect, e.tag, e.getAttributeInt("num"),
                                             e.getAttributeInt("band"), e.getAttributeBitmap("highlight"));
}

View graph(Element e)
{
    return std::make_unique<EQGraph>(e.rect, e.tag, e.listener, e.plug, e.font(), kGUISelectedBand);
}

View meter(Element e)
{
    return e.make<nVU>(e.font());
}

View label(Element e)
{
    auto view = std::make_unique<CTextLabel>(e.rect, e.text());
    view->setTransparency(true);
    return view;
}

View display(Element e)
{
    // The same class as valueText builds, but with neither the editor nor a hover report, and deaf
    // to the mouse: it can only show a value.
    auto view = e.make<CEQText>(getCachedBitmap(kFontBitmap));
    view->setMouseEnabled(false);
    return view;
}

View valueText(Element e)
{
    // A missing "align" attribute compares unequal to "right", so the unit follows the number
    // unless the layout says otherwise.
    return e.make<CEQText>(getCachedBitmap(kFontBitmap), &e.editor, e.hover(),
                           e.getAttribute("align") == "right" ? CEQText::Style::kNumberAndUnitAtEnd
                                                              : CEQText::Style::kNumberAndUnit);
}

View knob(Element e)
{
    return e.make<CEQKnob>(e.hover(), getCachedBitmap(kKnobBitmap));
}

// The direction is a template argument, so that each instance is a plain function that fits the
// table of makers.
template <int Direction>
View slider(Element e)
{
    // Mind the two offsets: offset2 belongs to the handle, and the plain offset to the groove. The
    // direction is added to whatever style flags the layout gives, so the element's name decides
    // it.
    const CEQSlider::Look look{.handleOffset = e.offset2,
                               .handleRange = e.getAttributeInt("rangehandle"),
                               .handle = e.getAttributeBitmap("handle"),
                               .groove = e.background(),
                               .grooveOffset = e.offset,
                               .style = e.style() | Direction};
    return e.make<CEQSlider>(look, getCachedBitmap(kFontBitmap), &e.editor);
}

// Takes the menu over, fills it from the element's text and returns it as a plain view. Entries
// are added here and not in the constructors, so both picture menus share the same text format.
View withEntries(std::unique_ptr<COptionMenu> menu, Element e)
{
    addMenuEntriesFromText(*menu, e.text());
    return menu;
}

View optionMenu(Element e)
{
    return withEntries(e.make<SOptionMenu>(e.background(), e.altTag()), e);
}

View copyToMenu(Element e)
{
    return withEntries(e.make<CopyToMenu>(e.background()), e);
}

View presetMenu(Element e)
{
    // Gets no entries from the layout: showEverything fills the program menu from the plug-in once
    // the page is bound.
    return e.make<CPresetMenu>(e.font(), e.background());
}

View toggle(Element e)
{
    return e.make<CMovieButton3>(e.background());
}

View bandButton(Element e)
{
    return e.make<CBandButton>(e.altTag(), e.getAttributeInt("num"), e.background());
}

View setupWindow(Element e)
{
    return std::make_unique<SetupWindow>(e.rect, e.listener, e.plug);
}

struct Maker {
    std::string_view name;
    View (*make)(Element);
};

// The names are matched against those in the layouts, so renaming one here means changing the
// layouts too. A new kind of element needs a maker that takes an Element and returns a View, and a
// row in this table.
constexpr Maker kMakers[] = {
    {"nCGViewContainer", container},
    {"EQGraph", graph},
    {"TextLabel", label},
    {"CEQKnob", knob},
    {"CEQText", valueText},
    {"SOptionMenu", optionMenu},
    {"CopyToMenu", copyToMenu},
    {"nVU", meter},
    {"nPage", page<nPage>},
    {"nDraggablePage", page<nDraggablePage>},
    {"nPageSelect", pageTab},
    {"nHighlightSheet", sheet},
    {"CEQVSlider", slider<kVertical>},
    {"CEQHSlider", slider<kHorizontal>},
    {"CPresetMenu", presetMenu},
    {"BandButton", bandButton},
    {"SetupWindow", setupWindow},
    {"TextDisplay", display},
    {"CMovieButton3", toggle},
};

} // namespace

int PlugEd::tagFromName(std::string_view name) const
{
    return tagIdFromName(name);
}

std::unique_ptr<CView> PlugEd::createCustomControl(const LayoutElement& element)
{
    try {
        // The braces at the call build a temporary ProductElement that ends when the maker
        // returns. A maker may copy from it or pass on the editor and the plug-in, but must not
        // let a view keep a reference to the element itself.
        for (const auto& [name, make] : kMakers)
            if (element.isNamed(name))
                return make({element, *this, plug});
    } catch (const std::bad_alloc&) {
        // The page is built without this element.
    }
    // Reached for a name that has no row as well as after a failed allocation, so the caller
    // cannot tell the two apart.
    return nullptr;
}

} // namespace kelvanor
