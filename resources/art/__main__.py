"""Writes resources/bitmaps/."""

from pathlib import Path

from . import pixel_font, png, toolkit_font

BITMAPS = Path(__file__).resolve().parent.parent / "bitmaps"

(BITMAPS / "100-toolkit-font.png").write_bytes(png.encode(toolkit_font.atlas()))
(BITMAPS / "101-font.png").write_bytes(png.encode(pixel_font.strip()))
