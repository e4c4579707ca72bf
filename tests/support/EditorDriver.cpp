/*
 * Plays both host and user for an editor in a headless window, from its opening in the constructor
 * to its closing in the destructor. Simulated time moves on in `idle`, which the picture functions
 * call before they look.
 */
#include "support/EditorDriver.h"

#include "platform/os/headless/MessageLoop.h"

namespace kelvanor::test {

EditorDriver::EditorDriver(AEffEditor& toDrive) : editor(toDrive)
{
    open();
}

EditorDriver::~EditorDriver()
{
    editor.close();
}

void EditorDriver::idle(int ticks)
{
    for (int tick = 0; tick < ticks; ++tick) {
        // 30 ticks make 1020 ms of simulated time.
        os::headless::advance(std::chrono::milliseconds(34));
        editor.idle();
    }
}

void EditorDriver::wheel(const CView& view, int notches, Buttons modifiers)
{
    wheel(centreOf(view), notches, modifiers);
}

void EditorDriver::dragBy(const CView& view, CPoint distance, Buttons buttons)
{
    drag(centreOf(view), centreOf(view) + distance, buttons);
}

bool EditorDriver::pressKey(os::Key key, Buttons modifiers)
{
    const os::KeyEvent event{.key = key, .modifiers = modifiers};
    // The key always goes up again, but only the press decides the answer.
    const bool taken = keyDown(event);
    keyUp(event);
    return taken;
}

std::uint32_t EditorDriver::pixelAt(CPoint point)
{
    idle();
    return picture().at(point);
}

os::headless::Picture EditorDriver::pictureOf(const CRect& area)
{
    idle();
    const os::headless::Picture whole = picture();
    os::headless::Picture part{{area.width(), area.height()}, {}};
    // Right and bottom are exclusive: an area from (2, 3) to (5, 5) gives 3 x 2 pixels, row by
    // row.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            part.pixels.push_back(whole.at({x, y}));
    return part;
}

} // namespace kelvanor::test
