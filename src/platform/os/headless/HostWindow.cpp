/*
 * Plays the user of a child window. Mouse calls update the pointer in `Desktop`, which is kept in
 * screen coordinates, and then report an event in the child's coordinates to the newest child, if
 * the position reaches it. Held buttons are read back from `Desktop`, so a prompt that swallows
 * their release clears them for later events too. The child is looked up anew for each step, as
 * callbacks may have closed it.
 */
#include "platform/os/headless/HostWindow.h"

#include "platform/os/Utf8.h"
#include "platform/os/headless/ChildWindow.h"
#include "platform/os/headless/Desktop.h"

#include <algorithm>

namespace kelvanor::os::headless {

namespace {

Buttons heldButtons()
{
    return Desktop::instance().pointer().buttons & kMouseButtons;
}

Point onScreen(Point position)
{
    return {position.x + HostWindow::kOrigin.x, position.y + HostWindow::kOrigin.y};
}

MouseEvent placePointer(Point position, Buttons held, Buttons modifiers)
{
    const Buttons buttons = held | (modifiers & kModifierKeys);
    // `held` goes in as it is, but from `modifiers` only the modifier keys are taken. Position 50,
    // 30 is stored as 250, 130 and returned as 50, 30.
    Desktop::instance().setPointer({onScreen(position), buttons});
    return {position, buttons};
}

/// The text field is a window of its own, and keeps the mouse from the one beneath.
bool receivesMouse(const ChildWindow& window, Point position)
{
    const bool overField = window.textField && window.textField->area.contains(position);
    // A drag goes on outside the window and over the text field.
    return window.isDragging() || (Rect::of(window.size()).contains(position) && !overField);
}

} // namespace

HostWindow::HostWindow()
{
    Desktop::instance().add(*this);
    // The pointer is shared, so a new host resets it for all. At 0, 0 on the screen it lies
    // outside the children, and a first click at their top left corner still sends a move.
    Desktop::instance().setPointer({});
}

HostWindow::~HostWindow()
{
    // Out of the list first, so that no callback can open another child here while the loop closes
    // those that are left.
    Desktop::instance().remove(*this);
    while (const auto window = child())
        window->close();
}

std::shared_ptr<ChildWindow> HostWindow::child() const
{
    const auto windows = Desktop::instance().windows();
    const auto found = std::find_if(windows.rbegin(), windows.rend(),
                                    [&](const auto& each) { return each->isChildOf(*this); });
    return found == windows.rend() ? nullptr : *found;
}

Size HostWindow::childSize() const
{
    const auto window = child();
    return window ? window->size() : Size{};
}

Picture HostWindow::picture()
{
    const auto window = child();
    if (!window)
        return {};
    window->paintNow();
    return window->picture();
}

std::vector<Rect> HostWindow::takeRepainted()
{
    const auto window = child();
    if (!window)
        return {};
    window->paintNow();
    return window->takeRepainted();
}

void HostWindow::moveIfElsewhere(Point position, Buttons buttons)
{
    if (Desktop::instance().pointer().position != onScreen(position))
        mouseMove(position, buttons);
}

void HostWindow::mouseMove(Point position, Buttons modifiers)
{
    const MouseEvent event = placePointer(position, heldButtons(), modifiers);
    if (const auto window = child(); window && receivesMouse(*window, position))
        window->reportMove(event);
    else if (window)
        window->reportLeave();
}

void HostWindow::mouseDown(Point position, Buttons buttons)
{
    moveIfElsewhere(position, buttons);
    const Buttons button = buttons & kMouseButtons;
    // The held buttons are read after the move above, whose callbacks may have let them go.
    const MouseEvent event = placePointer(position, heldButtons() | button, buttons);
    const auto window = child();
    if (!window)
        return;
    // A press on the text field takes neither branch: the window hears nothing and the field stays
    // open.
    if (receivesMouse(*window, position)) {
        window->hasFocus = true;
        window->reportPress(button, {position, event.buttons | (buttons & kDoubleClick)});
    } else if (!Rect::of(window->size()).contains(position)) {
        window->hasFocus = false;
        window->reportTextFieldEnd(TextFieldEnd::FocusLost);
    }
}

void HostWindow::mouseUp(Point position, Buttons buttons)
{
    moveIfElsewhere(position, buttons);
    const Buttons button = buttons & kMouseButtons;
    const MouseEvent event = placePointer(position, heldButtons() & ~button, buttons);
    // Without a drag, a release only updates the pointer.
    if (const auto window = child(); window && window->isDragging())
        window->reportRelease(button, event);
}

void HostWindow::click(Point position, Buttons buttons)
{
    mouseDown(position, buttons);
    mouseUp(position, buttons);
}

void HostWindow::doubleClick(Point position, Buttons buttons)
{
    click(position, buttons);
    click(position, buttons | kDoubleClick);
}

void HostWindow::drag(Point from, Point to, Buttons buttons)
{
    mouseDown(from, buttons);
    // Unless the pointer is there already, `mouseUp` first moves it to `to`, so the child gets a
    // press, a move and a release.
    mouseUp(to, buttons);
}

void HostWindow::wheel(Point position, int notches, Buttons modifiers)
{
    moveIfElsewhere(position, modifiers);
    const MouseEvent event = placePointer(position, heldButtons(), modifiers);
    const auto window = child();
    if (window && receivesMouse(*window, position) &&
        (window->hasFocus || Desktop::instance().isHookInstalled()))
        window->reportWheel(event, notches);
}

void HostWindow::loseCapture()
{
    // Done first, so that the delegate finds the buttons up if it asks for the mouse state.
    Desktop::instance().swallowReleases();
    if (const auto window = child())
        window->reportCaptureLost();
}

bool HostWindow::isCaptured() const
{
    const auto window = child();
    return window && window->isDragging();
}

bool HostWindow::keyDown(const KeyEvent& event)
{
    const auto window = child();
    if (!window || !window->textField)
        return window && window->reportKey(event, true);
    // Other keys are taken without effect; the text changes through `typeText`.
    if (event.key == Key::Return || event.key == Key::Escape)
        window->reportTextFieldEnd(event.key == Key::Return ? TextFieldEnd::Return : TextFieldEnd::Escape);
    return true;
}

bool HostWindow::keyUp(const KeyEvent& event)
{
    const auto window = child();
    return window && (window->textField || window->reportKey(event, false));
}

std::optional<TextField> HostWindow::textField() const
{
    const auto window = child();
    return window ? window->textField : std::nullopt;
}

bool HostWindow::typeText(std::string_view text)
{
    const auto window = child();
    if (!window || !window->textField)
        return false;
    window->textField->text = firstCharacters(text, window->textField->maxLength);
    return true;
}

bool HostWindow::enterText(std::string_view text, TextFieldEnd end)
{
    if (!typeText(text))
        return false;
    // The child is still there, since `typeText` has just found it and calls no delegate.
    child()->reportTextFieldEnd(end);
    return true;
}

void HostWindow::chooseInMenus(std::string title)
{
    onMenu = [title = std::move(title)](const Menu& menu) {
        // A missing title gives the number of items as the index, which `runMenu` takes as a
        // cancel. Among equal titles the first counts, even if it is disabled and a later one is
        // not.
        const auto found = std::ranges::find(menu.items, title, &MenuItem::title);
        return std::optional(static_cast<int>(found - menu.items.begin()));
    };
}

void HostWindow::chooseInFileDialogs(std::filesystem::path path)
{
    onFileDialog = [path = std::move(path)](const FileDialog&) { return std::optional(path); };
}

} // namespace kelvanor::os::headless
