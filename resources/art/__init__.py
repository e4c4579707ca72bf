"""Draws the editor's bitmaps and writes its layouts, both from one set of measures. Run it with `make art`."""
