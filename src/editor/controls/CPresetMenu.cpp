/*
 * Shows the current program's title over the menu's backdrop by means of an inner text field. The
 * field has no container, so attaching, removal, the dirty flag and drawing are passed on to it by
 * hand. Outside typing, each draw refills it from the current entry; a right click fills it with
 * the bare name and opens it.
 */
#include "editor/controls/CPresetMenu.h"

#include "docs/NumberText.h"
#include "platform/effect/AudioEffectX.h"
#include "plug/Tags.h"

#include <utility>

namespace kelvanor {
namespace {

constexpr int kNumberDigits = 3;
constexpr std::string_view kAfterNumber = " - ";
/// The rim of the menu's picture, which the name leaves free.
constexpr CPoint kMargin{1, 1};

std::string_view withoutNumber(std::string_view title)
{
    // Only the first separator counts: "001 - Lead - Soft" gives "Lead - Soft". A title without
    // one is returned whole.
    const std::size_t end = title.find(kAfterNumber);
    return end == std::string_view::npos ? title : title.substr(end + kAfterNumber.size());
}

} // namespace

void fillProgramMenu(const AudioEffectX& plug, COptionMenu* menu)
{
    if (!menu)
        return;

    menu->removeAllEntry();
    for (int program = 0; program < plug.getAeffect()->numPrograms; ++program) {
        const std::string name = plug.getProgramNameIndexed(0, program).value_or("");
        // A program without a name still gets its entry, so that an entry's index stays equal to
        // its program's.
        menu->addEntry(formatInt(program + 1, kNumberDigits).append(kAfterNumber).append(name));
    }
    menu->setDirty();
}

CPresetMenu::CPresetMenu(const CRect& size, CControlListener* listener, int tag, SharedDIB fontStrip,
                         const SharedDIB& backdrop)
    : COptionMenu(size, listener, tag, backdrop, {}, kCheckStyle),
      name(size, listener, kGUIPresetName, std::move(fontStrip))
{}

void CPresetMenu::attached(CViewContainer* parent)
{
    COptionMenu::attached(parent);
    name.attached(parent);
    if (const auto* backdrop = dynamic_cast<const CDIB*>(getBackground()))
        name.setBackgroundCopy(*backdrop, kMargin);
}

void CPresetMenu::removed()
{
    name.removed();
    COptionMenu::removed();
}

void CPresetMenu::setValue(float value)
{
    // Compared before the base class stores the new value. Setting the same program again leaves
    // the typing alone.
    const bool changes = value != getValue();
    COptionMenu::setValue(value);
    if (changes && name.isTyping())
        name.looseFocus();
}

void CPresetMenu::setDirty(bool on)
{
    COptionMenu::setDirty(on);
    name.setDirty(on);
}

void CPresetMenu::draw(CDrawContext& context)
{
    if (const CBitmap* const backdrop = getBackground())
        backdrop->draw(context, getViewSize());
    // While typing, the field's text is the user's, and a redraw must not overwrite it.
    if (!name.isTyping())
        name.setText(currentTitle());
    name.draw(context);
    drawHighlight(context, getViewSize());
}

CMouseEventResult CPresetMenu::onMouseDown(CPoint where, Buttons buttons)
{
    if ((buttons & kRButton) == 0)
        return COptionMenu::onMouseDown(where, buttons);

    // The number must stay out of the field, or each renaming would add it to the name.
    name.setText(withoutNumber(currentTitle()));
    return name.onMouseDown(where, kDoubleClick);
}

std::string_view CPresetMenu::currentTitle() const
{
    // The view points into the entry's own title, so it must not be kept past a refill of the
    // menu.
    const CMenuItem* const entry = getEntry(getCurrentIndex());
    return entry ? entry->title : std::string_view();
}

} // namespace kelvanor
