"""What lies behind the controls. All of it is opaque, since views start their painting from a copy of it."""

from . import bands, buttons, measures, palette, sliders
from .canvas import CAPTION_FONT, LEFT, WORDMARK_FONT, Canvas
from .measures import COLUMN_WIDTH, MARGIN, PAGES, WIDTH, Rect


def page_bitmap(page):
    return 201 + page.number


def highlight_bitmap(page):
    return 211 + page.number


def background(page, lit=False):
    canvas = Canvas(WIDTH, page.bounds.height)
    canvas.box(page.bounds, palette.PANEL)
    _draw_bars(canvas, page)
    if page.has_graph:
        _draw_displays(canvas)
    _draw_row_captions(canvas, page)
    for position in range(len(bands.BANDS)):
        bands.draw_column(canvas, page, position, lit)
    sliders.draw_surrounds(canvas, page)
    return canvas.surface


def highlight_strip(page):
    """The page's nine columns, lit."""
    first = page.column(0)
    canvas = Canvas(COLUMN_WIDTH * len(bands.BANDS), first.height)
    canvas.picture(background(page, lit=True), -first.x, -first.y)
    return canvas.surface


def _draw_bars(canvas, page):
    canvas.box(measures.HEADER, palette.BAR)
    canvas.box(Rect(0, measures.HEADER.bottom - 1, WIDTH, 1), palette.RULE)
    canvas.box(page.footer, palette.BAR)
    canvas.box(page.footer._replace(height=1), palette.RULE)
    canvas.text("KELVANOR", (MARGIN + 2, measures.PROGRAM_MENU.centre_y), WORDMARK_FONT, palette.WHITE, LEFT)
    # The page tabs are invisible controls, so each page shows them itself.
    for other, joins in zip(PAGES, (buttons.FIRST, buttons.MIDDLE, buttons.LAST)):
        face = palette.LIT if other == page else palette.RESTING
        buttons.draw_face(canvas, other.tab, face, joins)
        buttons.draw_caption(canvas, other.title, (other.tab.centre_x, other.tab.centre_y), face.ink)


def _draw_displays(canvas):
    canvas.box(measures.GRAPH, palette.GRAPH)
    canvas.box(measures.METER_WELL, palette.WELL, measures.RADIUS)
    for bar in measures.METER_BARS:
        canvas.box(bar.inset(-1), palette.BLACK, 1)


def _draw_row_captions(canvas, page):
    for row, caption in enumerate(bands.ROW_CAPTIONS):
        beside = page.knob(row) if page.has_knobs else page.value(row)
        canvas.text(caption, (MARGIN + 2, page.column(0).y + beside.centre_y), CAPTION_FONT, palette.CAPTION, LEFT)
