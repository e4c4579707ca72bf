"""The few drawing operations that the artwork needs, over Cairo."""

import math
from contextlib import contextmanager
from typing import NamedTuple

import cairo

LEFT, CENTRE, RIGHT = 0, 0.5, 1


class Font(NamedTuple):
    family: str
    size: float
    cap_height: int
    tracking: int = 0


BUTTON_FONT = Font("Inter Medium", 10.5, 8)
BAND_FONT = Font("Inter SemiBold", 11, 8)
CAPTION_FONT = Font("Inter SemiBold", 9.5, 7)
NOTE_FONT = Font("Inter Medium", 10, 7)
WORDMARK_FONT = Font("Inter ExtraBold", 13, 9, tracking=1)


def hinted():
    """Grey anti-aliasing, on the pixel grid."""
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_FULL)
    options.set_hint_metrics(cairo.HINT_METRICS_ON)
    return options


class Canvas:
    """A transparent picture. A paint is a colour, or a tuple of colours that runs down the shape."""

    def __init__(self, width, height):
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.context = cairo.Context(self.surface)
        self.context.set_font_options(hinted())
        self.context.set_line_cap(cairo.LINE_CAP_ROUND)
        self.context.set_line_join(cairo.LINE_JOIN_ROUND)

    @contextmanager
    def within(self, rect):
        """Clips to `rect` and draws relative to its corner."""
        self.context.save()
        self.context.rectangle(*rect)
        self.context.clip()
        self.context.translate(rect.x, rect.y)
        yield rect.at_origin()
        self.context.restore()

    def picture(self, surface, x, y):
        self.context.set_source_surface(surface, x, y)
        self.context.paint()

    def box(self, rect, paint, radius=0):
        x, y, width, height = rect
        corners = ((x + width - radius, y + height - radius), (x + radius, y + height - radius),
                   (x + radius, y + radius), (x + width - radius, y + radius))
        for quarter, corner in enumerate(corners):
            self.context.arc(*corner, radius, quarter * math.pi / 2, (quarter + 1) * math.pi / 2)
        self._use(paint, y, y + height)
        self.context.fill()

    def disc(self, x, y, radius, paint):
        self.context.arc(x, y, radius, 0, math.tau)
        self._use(paint, y - radius, y + radius)
        self.context.fill()

    def polygon(self, points, colour):
        for point in points:
            self.context.line_to(*point)
        self.context.set_source_rgba(*colour)
        self.context.fill()

    def line(self, points, colour, width):
        for point in points:
            self.context.line_to(*point)
        self._stroke(colour, width)

    def arc(self, centre, radius, degrees, colour, width):
        """`degrees` is the span, clockwise from straight up."""
        self.context.arc(*centre, radius, *(math.radians(angle - 90) for angle in degrees))
        self._stroke(colour, width)

    def text(self, text, anchor, font, colour, align=CENTRE):
        """Centres the capitals on the anchor's height, and starts every glyph on a whole pixel."""
        self.context.select_font_face(font.family)
        self.context.set_font_size(font.size)
        glyphs = self.context.get_scaled_font().text_to_glyphs(0, 0, text, False)
        glyphs = [cairo.Glyph(glyph.index, glyph.x + place * font.tracking, 0) for place, glyph in enumerate(glyphs)]
        ink = self.context.glyph_extents(glyphs)
        x = math.floor(anchor[0] - ink.x_bearing - ink.width * align)
        baseline = math.floor(anchor[1] + font.cap_height / 2)
        self.context.set_source_rgba(*colour)
        self.context.show_glyphs([cairo.Glyph(glyph.index, glyph.x + x, baseline) for glyph in glyphs])
        self.context.new_path()

    def _stroke(self, colour, width):
        self.context.set_source_rgba(*colour)
        self.context.set_line_width(width)
        self.context.stroke()

    def _use(self, paint, top, bottom):
        if not isinstance(paint[0], tuple):
            self.context.set_source_rgba(*paint)
            return
        gradient = cairo.LinearGradient(0, top, 0, bottom)
        for stop, colour in enumerate(paint):
            gradient.add_color_stop_rgba(stop / (len(paint) - 1), *colour)
        self.context.set_source(gradient)


def sheet(cell, columns, rows, draw):
    """A grid of cells of `cell`'s size, each drawn by `draw(canvas, rect, column, row)`."""
    canvas = Canvas(cell.width * columns, cell.height * rows)
    for row in range(rows):
        for column in range(columns):
            with canvas.within(cell._replace(x=column * cell.width, y=row * cell.height)) as rect:
                draw(canvas, rect, column, row)
    return canvas.surface
