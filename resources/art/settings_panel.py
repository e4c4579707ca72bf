"""The page under SetupWindow: a title bar to drag it by, a close tab, and a list of the hidden gestures."""

from . import buttons, palette
from .canvas import BAND_FONT, LEFT, NOTE_FONT, Canvas
from .measures import RADIUS, SETTINGS, SETTINGS_CLOSE, SETTINGS_CONTENT, SETTINGS_TITLE, Rect

BITMAP = 300
# Right of the fourth option box and below the tabs: SetupWindow draws nothing there.
GESTURES_CARD = Rect(436, 45, 156, 210).moved(SETTINGS_CONTENT.x, SETTINGS_CONTENT.y)
GESTURES = (
    ("Type a value", "Double-click its text"),
    ("Adjust finely, or reset", "Shift-drag, Ctrl-click"),
    ("Change a band's shape", "Right-click its button"),
    ("Link controls", "Ctrl-Alt-click each"),
    ("Rename a program", "Right-click its name"),
    ("Swap two snapshots", "Right-click the A/B menu"),
)


def background():
    panel = SETTINGS.at_origin()
    canvas = Canvas(panel.width, panel.height)
    canvas.box(panel, palette.ACCENT)
    canvas.box(SETTINGS_CONTENT, palette.SETTINGS)
    _draw_title_bar(canvas)
    _draw_gestures(canvas)
    return canvas.surface


def _draw_title_bar(canvas):
    bar = Rect(1, 1, SETTINGS_TITLE.width - 2, SETTINGS_TITLE.height - 1)
    canvas.box(bar, palette.LIT.fill)
    canvas.text("Kelvanor Setup", (11, bar.centre_y), BAND_FONT, palette.WHITE, LEFT)
    for x in range(-18, 19, 4):
        for y in (-2.5, 1.5):
            canvas.box(Rect(bar.centre_x + x, bar.centre_y + y, 2, 2).moved(-1, -1), palette.LIT.rim[1])
    buttons.draw_face(canvas, SETTINGS_CLOSE, palette.RESTING)
    x, y = SETTINGS_CLOSE.right - 10, SETTINGS_CLOSE.centre_y
    buttons.draw_caption(canvas, "Close", (SETTINGS_CLOSE.centre_x - 6, y), palette.TEXT)
    for slant in (-2.5, 2.5):
        canvas.line([(x - 2.5, y - slant), (x + 2.5, y + slant)], palette.TEXT, 1.3)


def _draw_gestures(canvas):
    canvas.box(GESTURES_CARD, palette.PANEL, RADIUS)
    with canvas.within(GESTURES_CARD):
        for place, (aim, gesture) in enumerate(GESTURES):
            y = 16 + 33 * place
            canvas.text(aim, (11, y), BAND_FONT, palette.TEXT, LEFT)
            canvas.text(gesture, (11, y + 13.5), NOTE_FONT, palette.BRIGHT_ACCENT, LEFT)
