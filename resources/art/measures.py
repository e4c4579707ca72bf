"""Where everything lies, in pixels. The bitmaps and the layouts both follow from this."""

from typing import NamedTuple


class Rect(NamedTuple):
    x: int
    y: int
    width: int
    height: int

    @property
    def right(self):
        return self.x + self.width

    @property
    def bottom(self):
        return self.y + self.height

    @property
    def centre_x(self):
        return self.x + self.width / 2

    @property
    def centre_y(self):
        return self.y + self.height / 2

    def moved(self, dx, dy):
        return self._replace(x=self.x + dx, y=self.y + dy)

    def inset(self, amount):
        return Rect(self.x + amount, self.y + amount, self.width - 2 * amount, self.height - 2 * amount)

    def at_origin(self):
        return self._replace(x=0, y=0)


WIDTH = 760
MARGIN = 6
RADIUS = 4
BAR_HEIGHT = 30
DISPLAY_HEIGHT = 301
# These two are odd, which centres the 7-pixel figures of the bitmap font.
BUTTON_HEIGHT = 21
VALUE_HEIGHT = 13


def in_header(x, width):
    return Rect(x, 4, width, BUTTON_HEIGHT)


def in_footer(x, width):
    """Relative to the footer."""
    return Rect(x, 5, width, BUTTON_HEIGHT)


HEADER = Rect(0, 0, WIDTH, BAR_HEIGHT)
PROGRAM_MENU = in_header(121, 174)

# An odd height puts 0 dB within one row of pixels, so that the flat curves make a fine line there and no smear.
GRAPH = Rect(MARGIN, 35, 649, 295)
METER = Rect(659, 50, 95, 245)
METER_WELL = Rect(METER.x, GRAPH.y, METER.width, 272)
METER_BARS = (Rect(METER.x + 10, METER.y + 10, 20, 225), Rect(METER.right - 29, METER.y + 10, 20, 225))
CLIP = Rect(METER.x + 2, GRAPH.y + 2, METER.width - 4, 13)
METER_READOUT = Rect(METER.x, METER.bottom, METER.width, 11)
METER_POSITION = Rect(METER.x, GRAPH.bottom - BUTTON_HEIGHT, METER.width, BUTTON_HEIGHT)

COLUMNS_X, COLUMN_WIDTH = 44, 68
SHIFT_ROW_HEIGHT = 23
BAND_BUTTON = Rect(3, 2, 62, 24)  # Relative to its column.
KNOB_SIZE = 30

# CEQSlider puts a 30 x 11 label beside the handle: these sizes make the two meet.
FADER_HANDLE = Rect(0, 0, 13, 11)
SLIDER_HANDLE = Rect(0, 0, 15, 15)
LABEL_WIDTH = 30

SETTINGS_TITLE = Rect(0, 0, 604, 24)  # These three are relative to the panel.
SETTINGS_CLOSE = Rect(SETTINGS_TITLE.right - 60, 3, 56, 18)
SETTINGS_CONTENT = Rect(1, SETTINGS_TITLE.bottom, 602, 270)
SETTINGS = Rect((WIDTH - SETTINGS_TITLE.width) // 2, 32, SETTINGS_TITLE.width, SETTINGS_CONTENT.bottom + 1)


class Page(NamedTuple):
    number: int
    layout: str
    title: str
    tab: Rect
    has_graph: bool
    has_knobs: bool

    @property
    def band_section(self):
        return Rect(0, BAR_HEIGHT + DISPLAY_HEIGHT * self.has_graph, WIDTH, 269 if self.has_knobs else 111)

    @property
    def footer(self):
        return Rect(0, self.band_section.bottom, WIDTH, BAR_HEIGHT)

    @property
    def bounds(self):
        return Rect(0, 0, WIDTH, self.footer.bottom)

    def column(self, position):
        top = self.band_section.y + SHIFT_ROW_HEIGHT
        return Rect(COLUMNS_X + position * COLUMN_WIDTH, top, COLUMN_WIDTH, self.footer.y - 3 - top)

    def knob(self, row):
        """Relative to its column."""
        return Rect((COLUMN_WIDTH - KNOB_SIZE) // 2, 33 + 53 * row, KNOB_SIZE, KNOB_SIZE)

    def value(self, row):
        """Relative to its column."""
        top = self.knob(row).bottom + 1 if self.has_knobs else BAND_BUTTON.bottom + 2 + 14 * row
        return Rect(5, top, COLUMN_WIDTH - 10, VALUE_HEIGHT)

    @property
    def fader_card(self):
        top = self.band_section.y + 4
        return Rect(METER.x, top, METER.width, self.column(0).bottom - top)


PAGES = (
    Page(0, "ui", "Full", in_header(589, 30), has_graph=True, has_knobs=True),
    Page(1, "uigraph", "Graph", in_header(619, 42), has_graph=True, has_knobs=False),
    Page(2, "uiknobs", "Knobs", in_header(661, 43), has_graph=False, has_knobs=True),
)
