/*
 * Passes each call on to a shared peer, which does the work and can outlive the window. Calls that
 * may end in the window's destruction hold their own reference to the peer first and do not touch
 * the window afterwards. Once the peer is closed, requests do nothing or return an empty answer.
 */
#include "platform/os/Window.h"

#include "platform/os/WindowPeer.h"

namespace kelvanor::os {

namespace {

/// Holds on to the peer and copies the request, since the window and its owner may go inside the loop.
template <typename Request, typename Answer>
Answer runPrompt(WindowPeer& target, Answer (WindowPeer::*run)(const Request&), Request request)
{
    const auto peer = target.shared_from_this();
    peer->beginPrompt();
    // Asked only after `beginPrompt`, which may report a lost capture to a delegate that then
    // closes the window.
    return peer->isOpen() ? ((*peer).*run)(request) : Answer();
}

} // namespace

Window::Window(void* parent, Size size, WindowDelegate& delegate)
    : peer(WindowPeer::create(parent, size, delegate))
{}

Window::~Window()
{
    // Closing cuts the peer off from the delegate at once, though a call still running on it keeps
    // the peer itself alive.
    peer->close();
}

void Window::setSize(Size size)
{
    if (const auto held = peer; held->isOpen())
        held->setSize(size);
}

void Window::invalidate(const Rect& area)
{
    // Clipped to the present size, so an area wholly outside the window asks for no paint.
    if (const Rect visible = area.intersection(Rect::of(peer->size())); peer->isOpen() && !visible.empty())
        peer->invalidate(visible);
}

void Window::paintNow()
{
    if (const auto held = peer; held->isOpen() && !held->isPainting())
        held->paintNow();
}

MouseEvent Window::mouseState() const
{
    return peer->isOpen() ? peer->mouseState() : MouseEvent{};
}

std::optional<int> Window::runMenu(const Menu& menu)
{
    return runPrompt(*peer, &WindowPeer::runMenu, menu);
}

std::optional<std::filesystem::path> Window::runFileDialog(const FileDialog& dialog)
{
    return runPrompt(*peer, &WindowPeer::runFileDialog, dialog);
}

void Window::runAlert(const Alert& alert)
{
    runPrompt(*peer, &WindowPeer::runAlert, alert);
}

void Window::openTextField(const TextField& field)
{
    const auto held = peer;
    // The old field goes first, without a report to the delegate, and only then is the peer asked
    // whether it is still open.
    closeTextField();
    if (held->isOpen())
        held->openTextField(field);
}

std::optional<std::string> Window::closeTextField()
{
    const auto held = peer;
    return held->isOpen() ? held->closeTextField() : std::nullopt;
}

} // namespace kelvanor::os
