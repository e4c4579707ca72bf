/*
 * Gives the editor tests their places to click, their record of edits and an open editor. Places
 * are read afresh from the layout XML in the source tree, so they follow the layout. Events are
 * boiled down to one string per parameter, which a test can compare whole.
 */
#include "system/Editing.h"

#include "docs/XML.h"
#include "system/Hosting.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kelvanor::test {

namespace {

/// The reader takes a value without quotes for the name of the next attribute.
std::string attributeOf(const XMLElement& element, std::string_view name)
{
    // An attribute that is absent, or that has nothing after it, counts as "0", so numberOf takes
    // a missing x or y for no offset.
    const auto found = std::ranges::find(element.attributes, name, &XMLAttribute::name);
    return element.attributes.end() - found >= 2 ? found[1].name : "0";
}

int numberOf(const XMLElement& element, std::string_view name)
{
    return std::stoi(attributeOf(element, name));
}

} // namespace

os::Rect areaOf(std::string_view element, std::string_view tag, int nth)
{
    const auto layout = parseXML(readText(KELVANOR_SOURCE_FOLDER "/resources/layouts/ui.xml"));
    for (const auto& each : layout->descendants) {
        // The count comes last in the condition, so only matches use it up: with nth 1 the first
        // match is skipped and the second is taken.
        if (each->name != element || attributeOf(*each, "tag") != tag || nth-- > 0)
            continue;
        // The area starts at the origin and is moved by the x and y of the element and of each
        // parent up to the root.
        auto area = os::Rect::of({numberOf(*each, "width"), numberOf(*each, "height")});
        for (const XMLElement* level = each.get(); level; level = level->parent)
            area = area.movedBy({numberOf(*level, "x"), numberOf(*level, "y")});
        return area;
    }
    throw std::runtime_error(std::string("the layout has no ").append(element).append(" for ").append(tag));
}

Gestures takeGestures(host::Instance& instance)
{
    using enum host::Event::Kind;
    // In the order of the event kinds, which index it. Latency has no word here, so it must be
    // skipped first.
    constexpr std::array kWords{"touch", "value", "release"};
    Gestures heard;
    for (const host::Event& event : instance.takeEvents()) {
        if (event.kind == kLatency)
            continue;
        std::string& words = heard[event.parameter];
        const char* word = kWords.at(static_cast<int>(event.kind));
        // Touch, value, value, release becomes "touch value release", but a second touch in a row
        // still shows as "touch touch".
        if (event.kind != kValue || !words.ends_with(word))
            words.append(words.empty() ? "" : " ").append(word);
    }
    return heard;
}

ACFReference<AAX_IEffectGUI> openEditor(host::Instance& instance, PlainContainer& container)
{
    auto gui = instance.library().create<AAX_IEffectGUI>(AAX_Procedure::kCreateGUI);
    host::require(gui->Initialize(&instance), "prepare its editor");
    host::require(gui->SetViewContainer(&container), "open its editor");
    return gui;
}

} // namespace kelvanor::test
