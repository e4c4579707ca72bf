"""The four sliders, each with a caption and a text that shows its value."""

from typing import NamedTuple

from . import measures, palette, pixel_font
from .bands import draw_value_well
from .canvas import CAPTION_FONT, RIGHT, Canvas
from .measures import FADER_HANDLE, SLIDER_HANDLE, VALUE_HEIGHT, Rect

FADER_HANDLE_BITMAP, SLIDER_HANDLE_BITMAP = 600, 601
ZERO_AT_BOTTOM, ZERO_AT_LEFT = 64, 8
FADER_MARKS = ("+36", "+18", "0", "-18", "-36")


class Slider(NamedTuple):
    bitmap: int
    name: str
    tag: str
    caption: str
    rect: Rect
    value: Rect

    @property
    def vertical(self):
        return self.rect.height > self.rect.width

    @property
    def element(self):
        return "CEQVSlider" if self.vertical else "CEQHSlider"

    def attributes(self):
        return {"background": self.bitmap,
                "handle": FADER_HANDLE_BITMAP if self.vertical else SLIDER_HANDLE_BITMAP,
                "rangehandle": max(self.rect.width, self.rect.height),
                "style": ZERO_AT_BOTTOM if self.vertical else ZERO_AT_LEFT}

    def draw(self):
        """The groove."""
        _, _, width, height = self.rect
        canvas = Canvas(width, height)
        groove = Rect(width // 2 - 2, 2, 5, height - 4) if self.vertical else Rect(3, height // 2 - 2, width - 6, 5)
        canvas.box(groove, palette.RULE, 2.5)
        canvas.box(groove.inset(1), palette.OUTLINE, 1.5)
        return canvas.surface


def shift(page):
    """It spans the six bands whose frequencies it moves."""
    first, last = page.column(2), page.column(7)
    rect = Rect(first.x, page.band_section.y + 5, last.right - first.x - 1, SLIDER_HANDLE.height)
    value = page.value(0).moved(last.right, 0)._replace(y=rect.y + 1)
    return Slider(602, "shift-groove", "kFShift", "FREQUENCY SHIFT", rect, value)


def interaction(page):
    rect = Rect(353, page.footer.y + 8, 111, SLIDER_HANDLE.height)
    value = Rect(rect.right + 2, rect.y + 1, 48, VALUE_HEIGHT)
    return Slider(603, "interaction-groove", "kMusicality", "GAIN/Q", rect, value)


def faders(page):
    """Back to back, since Scale's label appears on its left and Gain's on its right."""
    card = page.fader_card
    bitmap, name = (604, "fader-groove") if page.has_knobs else (605, "short-fader-groove")
    value = Rect(card.x + 2, card.bottom - VALUE_HEIGHT - (5 if page.has_knobs else 2), 45, VALUE_HEIGHT)
    top = card.y + 19
    # A travel that divides by the number of steps puts every mark on a whole pixel.
    travel = (value.y - 2 - top - FADER_HANDLE.height) // 4 * 4
    scale = Rect(card.x + measures.LABEL_WIDTH + 2, top, FADER_HANDLE.width, travel + FADER_HANDLE.height)
    gain = scale._replace(x=card.right - measures.LABEL_WIDTH - 2 - scale.width)
    return (Slider(bitmap, name, "kScale", "SCALE", scale, value),
            Slider(bitmap, name, "kGain", "OUT", gain, value.moved(value.width + 1, 0)))


def on_page(page):
    return (shift(page), interaction(page), *faders(page))


def draw_surrounds(canvas, page):
    """What the page's background shows of the sliders: captions, marks and the wells of the values."""
    canvas.box(page.fader_card, palette.CARD, measures.RADIUS + 1)
    for slider in on_page(page):
        draw_value_well(canvas, slider.value)
    for slider, steps in ((shift(page), 2), (interaction(page), 1)):
        rect = slider.rect
        canvas.text(slider.caption, (rect.x - 4, rect.centre_y), CAPTION_FONT, palette.CAPTION, RIGHT)
        for step in range(steps + 1):
            x = rect.x + SLIDER_HANDLE.width // 2 + (rect.width - SLIDER_HANDLE.width) * step // steps
            canvas.box(Rect(x, rect.y + 2, 1, rect.height - 4), palette.TICK)
    for fader, side in zip(faders(page), (-1, 1)):
        canvas.text(fader.caption, (fader.value.centre_x, page.fader_card.y + 10.5), CAPTION_FONT, palette.CAPTION)
        _draw_fader_marks(canvas, fader.rect, side, ticks_per_mark=3 if page.has_knobs else 1)


def _draw_fader_marks(canvas, rect, side, ticks_per_mark):
    steps = (len(FADER_MARKS) - 1) * ticks_per_mark
    for step in range(steps + 1):
        y = rect.y + FADER_HANDLE.height // 2 + round((rect.height - FADER_HANDLE.height) * step / steps)
        mark, between = divmod(step, ticks_per_mark)
        length = 2 if between else 5
        canvas.box(Rect(rect.centre_x + side * (4.5 + length / 2) - length / 2, y, length, 1), palette.TICK)
        if not between:
            text = FADER_MARKS[mark]
            x = rect.right + 6 if side > 0 else rect.x - 6 - pixel_font.width(text)
            pixel_font.write(canvas, text, (x, y - 3), palette.FAINT)


def _handle(size, cap, mark):
    canvas = Canvas(size.width, size.height)
    canvas.box(cap, palette.OUTLINE, 3)
    canvas.box(cap.inset(1), palette.CAP_RIM, 2)
    canvas.box(cap.inset(2), palette.CAP, 1)
    canvas.box(mark, palette.WHITE)
    return canvas.surface


def fader_handle():
    return _handle(FADER_HANDLE, FADER_HANDLE, Rect(3, FADER_HANDLE.height // 2, FADER_HANDLE.width - 6, 1))


def slider_handle():
    """Two pixels stay clear on each side, where the label overlaps the handle. The label's height follows from the
    bitmap's, and seven clear rows below the cap bring it level with the groove."""
    width, height = SLIDER_HANDLE.width, SLIDER_HANDLE.height
    return _handle(SLIDER_HANDLE._replace(height=height + 7), Rect(2, 0, width - 4, height), Rect(width // 2, 4, 1, height - 8))
