"""Draws the measured responses over the analogue one, with their errors beneath."""

from typing import NamedTuple

from resources.art import palette
from resources.art.canvas import LEFT, RIGHT, Canvas, Font
from resources.art.measures import RADIUS, WIDTH, Rect

from . import analogue
from .measuring import AUDIBLE, NYQUIST, SAMPLE_RATE

ZOOM = 2  # Pixels to a unit, so that the picture stays sharp at whatever width a page shows it.
PAGE = Rect(0, 0, WIDTH, 520)
TITLE_FONT = Font("Inter SemiBold", 14, 10)
FONT = Font("Inter Medium", 11, 8)
MODE_COLOURS = tuple(palette.mixed(palette.band_colour(hue), palette.WHITE, 0.2) for hue in (1, 2, 4, 6.5, 10))

LOWEST = 500  # Below this there is only a straight line to see.
FREQUENCY_LINES = (500, 1000, 2000, 3000, 5000, 7000, 10000, 15000, 20000)
POINTS_PER_DOT = 3


class Panel(NamedTuple):
    rect: Rect
    lowest: float
    highest: float
    lines: tuple

    def place(self, hz, decibels):
        """Relative to the panel."""
        return (self.rect.width * analogue.on_log_scale(hz, LOWEST, NYQUIST),
                self.rect.height * (self.highest - decibels) / (self.highest - self.lowest))


RESPONSE = Panel(Rect(58, 58, 684, 262), -9, 15, (-6, 0, 6, 12))
ERROR = Panel(Rect(58, 346, 684, 146), -0.45, 0.45, (-0.4, -0.2, 0, 0.2, 0.4))


def draw(measurements):
    canvas = Canvas(PAGE.width * ZOOM, PAGE.height * ZOOM)
    canvas.context.scale(ZOOM, ZOOM)
    canvas.box(PAGE, palette.PANEL)
    canvas.text(f"Measured against analogue response at {SAMPLE_RATE / 1000:g} kHz", (RESPONSE.rect.x, 22),
                TITLE_FONT, palette.TEXT, LEFT)
    canvas.text("  ·  ".join(map(str, analogue.BANDS)), (RESPONSE.rect.x, 42), FONT, palette.CAPTION, LEFT)
    canvas.text("Error: measured less analogue", (ERROR.rect.x, ERROR.rect.y - 11), FONT, palette.CAPTION, LEFT)
    for hz in FREQUENCY_LINES:
        canvas.text(f"{hz / 1000:g} kHz" if hz >= 1000 else f"{hz} Hz",
                    (ERROR.rect.x + ERROR.place(hz, 0)[0], ERROR.rect.bottom + 13), FONT, palette.CAPTION)
    for panel, draw_curves in ((RESPONSE, _draw_responses), (ERROR, _draw_errors)):
        _draw_grid(canvas, panel)
        with canvas.within(panel.rect):
            draw_curves(canvas, measurements)
    return canvas.surface


def _draw_grid(canvas, panel):
    canvas.box(panel.rect, palette.GRAPH, RADIUS)
    for decibels in panel.lines:
        canvas.text(f"{decibels:+g} dB".replace("-", "−") if decibels else "0 dB",
                    (panel.rect.x - 7, panel.rect.y + panel.place(LOWEST, decibels)[1]), FONT, palette.CAPTION, RIGHT)
    with canvas.within(panel.rect):
        for hz in FREQUENCY_LINES[1:]:
            canvas.line([panel.place(hz, panel.lowest), panel.place(hz, panel.highest)], palette.RULE, 0.5)
        for decibels in panel.lines:
            canvas.line([panel.place(LOWEST, decibels), panel.place(NYQUIST, decibels)], palette.RULE, 0.5)


def _draw_responses(canvas, measurements):
    frequencies = [hz for hz in measurements[0].decibels if hz >= LOWEST * 0.9]
    curve = [RESPONSE.place(hz, analogue.decibels_at(hz)) for hz in frequencies]
    canvas.polygon([RESPONSE.place(frequencies[0], 0), *curve, RESPONSE.place(NYQUIST, 0)],
                   palette.faded(palette.ACCENT, 0.22))
    _dashed(canvas, [RESPONSE.place(hz, analogue.bilinear_decibels_at(hz, SAMPLE_RATE)) for hz in frequencies])
    canvas.line(curve, palette.WHITE, 1.25)
    # Five curves would hide each other, so the modes take turns.
    for turn, hz in enumerate(reversed(frequencies[::-POINTS_PER_DOT])):
        mode = turn % len(measurements)
        place = RESPONSE.place(hz, measurements[mode].decibels[hz])
        canvas.disc(*place, 3, palette.OUTLINE)
        canvas.disc(*place, 2.25, MODE_COLOURS[mode])
    _draw_legend(canvas, measurements)


def _draw_errors(canvas, measurements):
    # The last three coincide, so each is drawn thinner than the one beneath it.
    for measurement, colour, width in reversed(list(zip(measurements, MODE_COLOURS, (1.5, 1.5, 1, 2.5, 4)))):
        canvas.line([ERROR.place(hz, error) for hz, error in measurement.errors().items()], colour, width)


def _draw_legend(canvas, measurements):
    card = Rect(10, 10, 222, 112)
    canvas.box(card, palette.faded(palette.CARD, 0.92), RADIUS)
    canvas.text("Measured", (card.x + 10, card.y + 14), FONT, palette.CAPTION, LEFT)
    canvas.text(f"worst error to {AUDIBLE // 1000} kHz", (card.right - 10, card.y + 14), FONT, palette.CAPTION, RIGHT)
    for row, (measurement, colour) in enumerate(zip(measurements, MODE_COLOURS)):
        y = card.y + 33 + 16 * row
        canvas.disc(card.x + 14, y, 3, colour)
        canvas.text(measurement.mode, (card.x + 25, y), FONT, palette.TEXT, LEFT)
        canvas.text(f"{measurement.worst_error(AUDIBLE):.4f} dB", (card.right - 10, y), FONT, palette.TEXT, RIGHT)
    x, y = card.x + 10, RESPONSE.rect.height - 66
    canvas.line([(x, y), (x + 22, y)], palette.WHITE, 1.25)
    canvas.text("Analogue formula", (x + 30, y), FONT, palette.TEXT, LEFT)
    _dashed(canvas, [(x, y + 18), (x + 22, y + 18)])
    canvas.text("Textbook digital filters (bilinear transform), for comparison", (x + 30, y + 18), FONT,
                palette.CAPTION, LEFT)


def _dashed(canvas, points):
    canvas.context.set_dash((3, 4))
    canvas.line(points, palette.CAPTION, 1)
    canvas.context.set_dash(())
