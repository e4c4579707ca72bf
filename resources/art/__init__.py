"""Draws the editor's bitmaps and writes its layouts, both from one set of measures. Run it with `make art`."""

import os
from pathlib import Path

os.environ["FONTCONFIG_FILE"] = str(Path(__file__).resolve().with_name("fonts.conf"))
