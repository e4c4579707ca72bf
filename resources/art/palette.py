"""Every colour of the artwork, as (red, green, blue, alpha) from 0 to 1."""

import colorsys
from typing import NamedTuple


def rgb(code):
    return (*(channel / 255 for channel in code.to_bytes(3, "big")), 1.0)


def faded(colour, alpha):
    return (*colour[:3], alpha)


def mixed(first, second, amount):
    return tuple(a + (b - a) * amount for a, b in zip(first, second))


def band_colour(index):
    """The colour of a band's curve: `bandColor` in the editor."""
    return (*colorsys.hsv_to_rgb(index / 12, 1, 1), 1.0)


BLACK = rgb(0x000000)
WHITE = rgb(0xFFFFFF)

PANEL = (rgb(0x1D262E), rgb(0x182027))  # A pair is a gradient, from top to bottom.
BAR = rgb(0x10161C)
CARD = rgb(0x11171D)
WELL = rgb(0x080C10)
GRAPH = (WELL, rgb(0x0B1218), WELL)
OUTLINE = rgb(0x05080B)
RULE = rgb(0x2A3640)
TICK = rgb(0x3E4C58)

TEXT = rgb(0xD5DDE4)
CAPTION = rgb(0x8695A2)
FAINT = rgb(0x72818E)
ACCENT = rgb(0x5785A6)  # CEQText draws a lit column's units in this, and the others' in the next.
DIM_ACCENT = rgb(0x40637B)
BRIGHT_ACCENT = rgb(0x8CC4EE)

CAP = (rgb(0x5C6B78), rgb(0x2E3943))
CAP_RIM = (rgb(0x8797A5), rgb(0x1B2229))

# SetupWindow draws black text and white lines on this.
SETTINGS = (rgb(0xA3B2C0), rgb(0xBAC5CF), rgb(0xC0CAD3), rgb(0xC0CAD3))


class Face(NamedTuple):
    """One state of a button."""

    fill: tuple
    rim: tuple
    ink: tuple


RESTING = Face((rgb(0x313D48), rgb(0x252F38)), (rgb(0x4A5966), rgb(0x252F38)), TEXT)
LIT = Face((rgb(0x37688C), rgb(0x2A5271)), (rgb(0x78AED6), ACCENT), WHITE)
WARNING = Face((rgb(0xE9AE4A), rgb(0xCF8D24)), (rgb(0xFFD98E), rgb(0xDDA040)), rgb(0x1C1303))
ALARM = Face((rgb(0xF0443A), rgb(0xCC2820)), (rgb(0xFF8F86), rgb(0xDB3A30)), WHITE)
NO_ALARM = Face((rgb(0x1F1315), rgb(0x1F1315)), (rgb(0x331C1F), rgb(0x331C1F)), rgb(0x8F5E60))
SWITCHED_OFF = Face((rgb(0x171E25), rgb(0x1A222A)), (rgb(0x222C35), rgb(0x252F38)), rgb(0x75838F))
