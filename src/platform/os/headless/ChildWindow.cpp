/*
 * Shows a window in a pixel buffer instead of on a screen, and has the parent `HostWindow` answer
 * its prompts. Invalid areas queue up until `paintNow` has them painted through `reportPaint` and
 * copies the result into the picture. Prompts share one path, `ask`, which records the request,
 * paints what is invalid and then calls the host's answer. The delegate or an answer may close the
 * window meanwhile, so the prompt code checks `isOpen` again before it goes on.
 */
#include "platform/os/headless/ChildWindow.h"

#include "platform/os/headless/Desktop.h"

#include <algorithm>
#include <utility>

namespace kelvanor::os {

std::shared_ptr<WindowPeer> WindowPeer::create(void* parent, Size size, WindowDelegate& delegate)
{
    auto window = std::make_shared<headless::ChildWindow>();
    if (auto* host = headless::Desktop::instance().findHost(parent)) {
        window->open(*host, size, delegate);
        headless::Desktop::instance().add(window);
    }
    return window;
}

} // namespace kelvanor::os

namespace kelvanor::os::headless {

namespace {

/// A host that runs for hours never asks what was repainted.
constexpr std::size_t kMaxRepainted = 4096;
// Drops the top byte: 0xff102030 is kept as 0x00102030.
constexpr std::uint32_t kColourBits = 0xffffff;

bool covers(const Rect& outer, const Rect& inner)
{
    return outer.intersection(inner) == inner;
}

} // namespace

void ChildWindow::open(HostWindow& parent, Size size, WindowDelegate& listener)
{
    // Set before the peer opens and cleared when it closes, because the prompts use `host`
    // unchecked.
    host = &parent;
    attach(listener, size);
}

void ChildWindow::destroy()
{
    host = nullptr;
    Desktop::instance().remove(*this);
}

void ChildWindow::resize()
{
    shown = {size(), std::vector<std::uint32_t>(static_cast<std::size_t>(size().width) * size().height)};
    invalid.clear();
}

void ChildWindow::invalidate(const Rect& area)
{
    if (std::ranges::any_of(invalid, [&](const Rect& other) { return covers(other, area); }))
        return;
    // With 10 by 10 pixels queued, a 4 by 4 area inside them is dropped above; in the other order
    // the larger one replaces it here. Areas that overlap only in part both stay.
    std::erase_if(invalid, [&](const Rect& other) { return covers(area, other); });
    invalid.push_back(area);
}

void ChildWindow::paintNow()
{
    if (isPainting())
        return;
    // The queue is emptied first, so an area that is invalidated during the painting waits for the
    // next call instead of changing the list under the loop.
    for (const Rect& area : std::exchange(invalid, {}))
        show(reportPaint(area.intersection(Rect::of(size()))), area);
}

void ChildWindow::show(const FrameBuffer& buffer, const Rect& area)
{
    // Clipped to both sizes, as the rows below are read with the buffer's width and written with
    // the picture's.
    const Rect visible = area.intersection(Rect::of(buffer.size)).intersection(Rect::of(shown.size));
    if (visible.empty())
        return;
    for (std::ptrdiff_t y = visible.top; y < visible.bottom; ++y) {
        const std::uint32_t* row = buffer.pixels + y * buffer.size.width;
        std::transform(row + visible.left, row + visible.right,
                       shown.pixels.begin() + y * shown.size.width + visible.left,
                       [](std::uint32_t pixel) { return pixel & kColourBits; });
    }
    if (repainted.size() == kMaxRepainted)
        repainted.pop_front();
    repainted.push_back(visible);
}

std::vector<Rect> ChildWindow::takeRepainted()
{
    const auto areas = std::exchange(repainted, {});
    return {areas.begin(), areas.end()};
}

MouseEvent ChildWindow::mouseState() const
{
    const auto [position, buttons] = Desktop::instance().pointer();
    return {{position.x - HostWindow::kOrigin.x, position.y - HostWindow::kOrigin.y}, buttons};
}

template <typename Request, typename Answer>
Answer ChildWindow::ask(const Request& request, std::vector<Request>& record,
                        const std::function<Answer(const Request&)>& user)
{
    record.push_back(request);
    Desktop::instance().swallowReleases();
    // A copy, since the answer may replace itself or destroy the host window.
    const auto answer = user;
    paintNow();
    return answer && isOpen() ? answer(request) : Answer();
}

std::optional<int> ChildWindow::runMenu(const Menu& menu)
{
    const std::optional<int> index = ask(menu, host->menus, host->onMenu);
    // An answer past the end, such as 3 for a menu of three items, counts as a cancel.
    if (!isOpen() || !index || *index < 0 || *index >= std::ssize(menu.items))
        return std::nullopt;
    const MenuItem& item = menu.items[*index];
    return item.enabled && !item.separator ? index : std::nullopt;
}

std::optional<std::filesystem::path> ChildWindow::runFileDialog(const FileDialog& dialog)
{
    auto path = ask(dialog, host->fileDialogs, host->onFileDialog);
    if (!isOpen() || !path)
        return std::nullopt;
    // Saving as "preset" with the extension "txt" gives "preset.txt", while "preset.old" stays as
    // it is.
    if (dialog.purpose == FileDialog::Purpose::Save && !path->has_extension())
        path->replace_extension(dialog.extension);
    return path;
}

void ChildWindow::runAlert(const Alert& alert)
{
    ask(alert, host->alerts, host->onAlert);
}

std::optional<std::string> ChildWindow::closeTextField()
{
    const auto field = std::exchange(textField, std::nullopt);
    return field ? std::optional(field->text) : std::nullopt;
}

} // namespace kelvanor::os::headless
