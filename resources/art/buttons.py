"""The buttons and menus of the header, the footer and the meter."""

from typing import NamedTuple

from . import measures, palette
from .canvas import BUTTON_FONT, CAPTION_FONT, Canvas, Font, sheet
from .measures import RADIUS, Rect, in_footer, in_header

PROGRAM_MENU_BITMAP = 506
# Buttons that belong together are joined into one shape.
ALONE, FIRST, MIDDLE, LAST = (False, False), (False, True), (True, True), (True, False)
KICK, TOGGLE = "CKickButton2", "CMovieButton3"
CHEVRONS = {"<": ((1.5, -3.5), (-2, 0), (1.5, 3.5)), ">": ((-1.5, -3.5), (2, 0), (-1.5, 3.5)),
            "v": ((-3, -1), (0, 2), (3, -1))}
ARROW_ROOM = 11
SEPARATOR = "-"


def joined(rect, joins):
    """The shape of which `rect` shows a piece: round corners fall outside it, and one line parts neighbours."""
    left, right = (RADIUS * join for join in joins)
    return Rect(rect.x - left, rect.y, rect.width + left + right, rect.height)


def draw_face(canvas, rect, face, joins=ALONE):
    with canvas.within(rect) as cell:
        shape = joined(cell, joins)
        canvas.box(shape, palette.OUTLINE, RADIUS)
        with canvas.within(cell._replace(width=cell.width - 1)):
            canvas.box(shape.inset(1), face.rim, RADIUS - 1)
            canvas.box(shape.inset(2), face.fill, RADIUS - 2)


def draw_caption(canvas, caption, centre, colour, font=BUTTON_FONT):
    if caption in CHEVRONS:
        canvas.line([(centre[0] + x, centre[1] + y) for x, y in CHEVRONS[caption]], colour, 1.4)
    else:
        canvas.text(caption, centre, font, colour)


class Button(NamedTuple):
    """Its bitmap has two rows: at rest, and pressed or on."""

    bitmap: int
    name: str
    element: str
    tag: str
    rect: Rect
    captions: tuple
    joins: tuple = ALONE
    faces: tuple = (palette.RESTING, palette.LIT)
    font: Font = BUTTON_FONT

    def draw(self):
        def cell(canvas, rect, _, row):
            draw_face(canvas, rect, self.faces[row], self.joins)
            caption = self.captions[row % len(self.captions)]
            draw_caption(canvas, caption, (rect.centre_x, rect.centre_y), self.faces[row].ink, self.font)

        return sheet(self.rect, 1, 2, cell)

    def attributes(self):
        return {"background": self.bitmap} | ({"heightofoneimage": self.rect.height} if self.element == KICK else {})


class Menu(NamedTuple):
    """Its bitmap has a row for each entry, closed and open side by side; or, with a title, that closed over open."""

    bitmap: int
    name: str
    tag: str
    rect: Rect
    entries: tuple
    joins: tuple = ALONE
    title: str = None
    right_click_tag: str = None

    @property
    def element(self):
        return "CopyToMenu" if self.title else "SOptionMenu"

    def draw(self):
        if self.title:
            return sheet(self.rect, 1, 2, lambda canvas, rect, _, row: self._cell(canvas, rect, self.title, row))
        return sheet(self.rect, 2, len(self.entries),
                     lambda canvas, rect, column, row: self._cell(canvas, rect, self.entries[row], column))

    def _cell(self, canvas, rect, caption, is_open):
        face = palette.LIT if is_open else palette.RESTING
        draw_face(canvas, rect, face, self.joins)
        if caption != SEPARATOR:
            draw_caption(canvas, caption, (rect.centre_x - ARROW_ROOM / 2, rect.centre_y), face.ink)
        draw_caption(canvas, "v", (rect.right - 9.5, rect.centre_y), face.ink if is_open else palette.CAPTION)

    def attributes(self):
        return {"alttag": self.right_click_tag, "background": self.bitmap, "txt": "\\n".join(self.entries)}


def program_menu():
    """Opaque, since the program's name is drawn on a copy of it."""
    rect = measures.PROGRAM_MENU.at_origin()
    canvas = Canvas(rect.width, rect.height)
    canvas.box(rect, palette.OUTLINE)
    canvas.box(Rect(0, 1, rect.width - 1, rect.height - 2), palette.RULE)
    canvas.box(Rect(0, 2, rect.width - 1, rect.height - 4), palette.WELL)
    return canvas.surface


SNAPSHOTS = tuple("ABCDEFGH")
PROCESS_MODES = ("Digital", "Digital+", "Minimum Phase", "Analogue Phase", "Linear Phase")
STEREO_MODES = ("Stereo", "Mid", "Side", "Left", "Right", SEPARATOR, "Solo")
# Amber marks the switches that keep the equaliser's ordinary output from being heard.
WARNS = (palette.RESTING, palette.WARNING)

HEADER = (
    Button(510, "previous", KICK, "kGUIPresetPrev", in_header(measures.PROGRAM_MENU.x - 19, 19), ("<",), FIRST),
    Button(511, "next", KICK, "kGUIPresetNext", in_header(measures.PROGRAM_MENU.right, 19), (">",), LAST),
    Button(512, "load", KICK, "kGUILoad", in_header(319, 40), ("Load",), FIRST),
    Button(513, "save", KICK, "kGUISave", in_header(359, 39), ("Save",), LAST),
    Button(514, "undo", KICK, "kGUIUndo", in_header(403, 42), ("Undo",), FIRST),
    Button(515, "redo", KICK, "kGUIRedo", in_header(445, 40), ("Redo",), LAST),
    Menu(802, "snapshot", "kGUIABMenu", in_header(490, 32), SNAPSHOTS, FIRST, right_click_tag="kGUIABMenuAlt"),
    Menu(803, "copy-to", "kGUICopyTo", in_header(522, 62), SNAPSHOTS, LAST, title="Copy to"),
    Button(516, "setup", KICK, "kGUISetup", in_header(709, 45), ("Setup",)),
)

FOOTER_LEFT = (
    Button(500, "bypass", TOGGLE, "kBypass", in_footer(measures.MARGIN, 58), ("Bypass",), faces=WARNS),
    Menu(807, "process-mode", "kGUIProcessMode", in_footer(70, 114), PROCESS_MODES),
    Menu(806, "stereo-mode", "kGUIStereoMode", in_footer(190, 64), STEREO_MODES, FIRST),
    Button(501, "solo", TOGGLE, "kSolo", in_footer(254, 40), ("Solo",), LAST, WARNS),
)

FOOTER_RIGHT = (
    Button(502, "autolisten", TOGGLE, "kAutoListenMode", in_footer(532, 74), ("AutoListen",)),
    Button(517, "flat", KICK, "kGUIFlat", in_footer(612, 43), ("Flat",)),
)

ANALYSER = Button(503, "analyser", TOGGLE, "kGUIAnalyser", in_footer(measures.METER.x, measures.METER.width),
                  ("Analyser",))

METER = (
    Button(504, "clip", TOGGLE, "kGUIClip", measures.CLIP, ("CLIP",), faces=(palette.NO_ALARM, palette.ALARM),
           font=CAPTION_FONT._replace(tracking=1)),
    Button(505, "meter-position", TOGGLE, "kGUIMeterPrePost", measures.METER_POSITION, ("Meter: Post", "Meter: Pre")),
)


def footer(page):
    """Without the graph there is no analyser to switch, and the buttons before it close the gap."""
    if page.has_graph:
        return (*FOOTER_LEFT, *FOOTER_RIGHT, ANALYSER)
    gap = ANALYSER.rect.right - FOOTER_RIGHT[-1].rect.right
    return (*FOOTER_LEFT, *(button._replace(rect=button.rect.moved(gap, 0)) for button in FOOTER_RIGHT))
