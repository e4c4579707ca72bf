// Building the editor's views from an XML layout.
#include "editor/framework/VGEditor.h"

#include "editor/framework/LayoutElement.h"
#include "editor/framework/StockElements.h"
#include "platform/gui/CFrame.h"
#include "platform/os/Resources.h"

#include <cstdio>
#include <utility>

namespace kelvanor {

bool VGEditor::openWithLayout(void* parent, std::string_view layoutName)
{
    openFrame(parent, this);
    loadLayoutResource(layoutName);
    return true;
}

std::optional<std::string> VGEditor::loadResourceCopy(std::string_view name, std::string_view type)
{
    const std::string_view text = os::findTextResource(name, type);
    return text.empty() ? std::nullopt : std::optional(std::string(text));
}

void VGEditor::loadLayoutResource(std::string_view name)
{
    buildFromXml(os::findTextResource(name, "xml"));
}

void VGEditor::buildFromXml(std::string_view text)
{
    if (text.empty() || !getFrame())
        return;

    const CFrame::Hold hold(getFrame());
    buildControls(parseXML(text)->child, getFrame(), this);
    afterLayoutBuilt();
    rebuildControlList();
}

void VGEditor::removeLayout()
{
    const CFrame::Hold hold(getFrame());
    clearControls();
    if (getFrame())
        getFrame()->removeAll();
}

void VGEditor::buildControls(const XMLElement* first, CViewContainer* container, CControlListener* listener)
{
    for (const XMLElement* xml = first; xml; xml = xml->ordered) {
        LayoutElement element(*xml);
        element.listener = listener;
        if (const auto tagName = element.getAttribute("tag"))
            element.tag = tagFromName(*tagName);

        std::unique_ptr<CView> view = createStockControl(element);
        if (!view)
            view = createCustomControl(element);
        if (!view)
            continue;

        // A view is attached before its content is made, so that this finds the backgrounds above it ready.
        auto* const inner = dynamic_cast<CViewContainer*>(view.get());
        if (container)
            container->addView(std::move(view));
        else
            std::fprintf(stderr, "Something very odd happened. name=%s, tag=%d\n", xml->name.c_str(),
                         element.tag);

        if (inner)
            buildControls(xml->child, inner, listener);
        else if (xml->child)
            std::fputs("XML is wrong! Trying to add child controls to a non ViewContainer class. Did you "
                       "forget a /?\n",
                       stderr);
    }
}

int VGEditor::tagFromName(std::string_view /*name*/) const
{
    return CControl::kNoTag;
}

std::unique_ptr<CView> VGEditor::createCustomControl(const LayoutElement& /*element*/)
{
    return nullptr;
}

} // namespace kelvanor
