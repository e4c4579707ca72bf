"""The glyph atlas behind the toolkit's anti-aliased text: Latin-1, white, with the coverage in alpha."""

import cairo

from .canvas import hinted

BITMAP = 100
FAMILY, SIZE = "Liberation Sans", 11
FIRST_CODE, COLUMNS, ROWS, CELL = 32, 16, 14, 16
PEN_X, BASELINE = 2, 11
# A cell's bottom row holds no ink but a ruler: as many opaque pixels as the glyph advances.
RULER_Y = CELL - 1
CONTROL_CODES = range(127, 160)


def atlas():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, COLUMNS * CELL, ROWS * CELL)
    for index in range(COLUMNS * ROWS):
        if FIRST_CODE + index not in CONTROL_CODES:
            row, column = divmod(index, COLUMNS)
            _draw_cell(surface.create_for_rectangle(column * CELL, row * CELL, CELL, CELL), chr(FIRST_CODE + index))
    return surface


def _draw_cell(cell, character):
    context = cairo.Context(cell)
    context.set_font_options(hinted())
    context.select_font_face(FAMILY)
    context.set_font_size(SIZE)
    context.set_source_rgb(1, 1, 1)
    context.rectangle(0, RULER_Y, round(context.text_extents(character).x_advance), 1)
    context.fill()
    context.rectangle(0, 0, CELL, RULER_Y)
    context.clip()
    context.move_to(PEN_X, BASELINE)
    context.show_text(character)
