"""The knob's film strip: a frame for each degree, clockwise from straight up."""

import math

from . import palette
from .canvas import sheet
from .measures import KNOB_SIZE, Rect

BITMAP = 700
FRAMES = 360
SWEEP = 135
TRACK_RADIUS, CAP_RADIUS = 13.5, 10.5
CENTRE = (KNOB_SIZE / 2, KNOB_SIZE / 2)


def strip():
    return sheet(Rect(0, 0, KNOB_SIZE, KNOB_SIZE), 1, FRAMES, _draw_frame)


def _along(degrees, radius):
    angle = math.radians(degrees)
    return CENTRE[0] + radius * math.sin(angle), CENTRE[1] - radius * math.cos(angle)


def _draw_frame(canvas, _rect, _column, degrees):
    x, y = CENTRE
    canvas.arc(CENTRE, TRACK_RADIUS, (-SWEEP, SWEEP), palette.mixed(palette.RULE, palette.TICK, 0.4), 1.5)
    canvas.disc(x, y + 1.5, CAP_RADIUS + 1, palette.faded(palette.BLACK, 0.3))
    canvas.disc(x, y, CAP_RADIUS + 1, palette.OUTLINE)
    canvas.disc(x, y, CAP_RADIUS, palette.CAP_RIM)
    canvas.disc(x, y, CAP_RADIUS - 1, palette.CAP)
    canvas.line([_along(degrees, 3.5), _along(degrees, CAP_RADIUS - 2)], palette.WHITE, 2)
    # One strip serves gains and frequencies alike, so the track bears a mark, not an arc from either origin.
    canvas.arc(CENTRE, TRACK_RADIUS, (degrees - 7, degrees + 7), palette.BRIGHT_ACCENT, 2)
