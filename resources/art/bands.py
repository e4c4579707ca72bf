"""The nine band columns: what each holds, its button, and its card at rest and lit."""

import math
from typing import NamedTuple

from . import palette, pixel_font
from .buttons import draw_face
from .canvas import BAND_FONT, sheet
from .measures import BAND_BUTTON, RADIUS, Rect

BUTTON_BITMAP = 402
ROW_CAPTIONS = ("FREQ", "GAIN", "Q", "SHELF")
ICON = Rect(39, 5.5, 17, 9)  # Relative to the button.
# A slope's text ends where the "/oct" painted in its well begins, and keeps to that end, so that it sits
# against the unit at any width.
SLOPE_UNIT_X = 32


# The icons: a height from 0 to 1 for each place from 0 to 1.
def high_pass(x):
    return 1 - max(0, 1 - x / 0.62) ** 2.4


def low_pass(x):
    return high_pass(1 - x)


def high_shelf(x):
    return 0.5 + 0.5 * math.tanh((x - 0.5) * 7)


def low_shelf(x):
    return high_shelf(1 - x)


def bell(x):
    return math.exp(-((x - 0.5) / 0.19) ** 2)


def notch(x):
    return 1 - math.exp(-abs(x - 0.5) / 0.1)


class Band(NamedTuple):
    index: int
    name: str
    caption: str
    shapes: tuple
    rows: tuple

    def tag(self, parameter):
        return f"k{self.name}{parameter}"

    @property
    def colour(self):
        """The curve's hue, with the more white in it the darker it is, so that even pure blue reads on slate."""
        hue = palette.band_colour(self.index)
        luma = 0.3 * hue[0] + 0.59 * hue[1] + 0.11 * hue[2]
        return palette.mixed(hue, palette.WHITE, max(0.2, 0.58 - 1.3 * luma))


PASS_ROWS = ("Frequency", "Order", "Resonance")
BELL_ROWS = ("Frequency", "Gain", "Q")
SHELF_ROWS = (*BELL_ROWS, "Shift")

BANDS = (
    Band(8, "HPF2", "HPF2", (high_pass,), PASS_ROWS[:2]),
    Band(0, "HPF", "HPF", (high_pass,), PASS_ROWS),
    Band(1, "Band1", "1", (low_shelf, bell), SHELF_ROWS),
    *(Band(index, f"Band{index}", str(index), (bell, notch), BELL_ROWS) for index in range(2, 6)),
    Band(6, "Band6", "6", (high_shelf, bell), SHELF_ROWS),
    Band(7, "LPF", "LPF", (low_pass,), PASS_ROWS),
)


def is_slope(band, row):
    return band.rows[row] == "Order"


def text_rect(page, band, row):
    """Relative to its column."""
    well = page.value(row)
    return well._replace(width=SLOPE_UNIT_X) if is_slope(band, row) else well


def buttons():
    """A column for each band; the rows are bypassed and active, then both again with the other shape."""
    def cell(canvas, rect, position, row):
        band = BANDS[position]
        other_shape, active = divmod(row, 2)
        face = palette.RESTING if active else palette.SWITCHED_OFF
        colour = band.colour if active else palette.mixed(palette.TICK, face.ink, 0.5)
        shape = band.shapes[-other_shape]
        draw_face(canvas, rect, face)
        canvas.text(band.caption, (20, ICON.centre_y), BAND_FONT, palette.WHITE if active else face.ink)
        places = [step / 68 for step in range(69)]
        canvas.line([(ICON.x + x * ICON.width, ICON.bottom - shape(x) * ICON.height) for x in places], colour, 1.4)
        lamp = Rect(5, rect.bottom - 5, rect.width - 10, 2)
        if active:
            canvas.box(lamp.inset(-1), palette.faded(colour, 0.16), 2)
        canvas.box(lamp, colour if active else palette.RULE, 1)

    return sheet(BAND_BUTTON, len(BANDS), 4, cell)


def draw_value_well(canvas, rect):
    """Darker than the other wells: the grey of an unlit value needs all the contrast that there is."""
    canvas.box(rect, palette.BLACK, 3)


def draw_column(canvas, page, position, lit):
    band = BANDS[position]
    with canvas.within(page.column(position)) as column:
        card = Rect(1, 0, column.width - 2, column.height)
        if lit:
            canvas.box(card, tuple(palette.mixed(palette.RULE, band.colour, tint) for tint in (0.55, 0.2)), RADIUS + 1)
            glow = (palette.mixed(palette.PANEL[0], band.colour, tint) for tint in (0.13, 0.05, 0.02))
            canvas.box(card.inset(1), tuple(glow), RADIUS)
        else:
            canvas.box(card, palette.CARD, RADIUS + 1)
        for row, parameter in enumerate(band.rows):
            well = page.value(row)
            draw_value_well(canvas, well)
            if parameter == "Order":
                pixel_font.write(canvas, "/oct", (well.x + SLOPE_UNIT_X, well.y + 3),
                                 palette.ACCENT if lit else palette.DIM_ACCENT)
