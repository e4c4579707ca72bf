"""The editor's own font, for values, program names and the labels of graph and meter.

Capitals and figures are 7 pixels high, with 2 more for descenders. All figures are equally wide, so
that a changing value stands still. `#` is ink, and `+` half of it, which rounds a corner. `:` is a
trace that gives the figures enough weight to be read in the grey of an unlit column.
"""

from string import ascii_lowercase, ascii_uppercase, digits

from . import palette
from .canvas import Canvas
from .measures import Rect

BITMAP = 101
CELL_WIDTH, CELL_HEIGHT = 7, 9
COVERAGE = {"#": 1.0, "+": 0.5, ":": 0.2, ".": 0.0}

# The strip's characters, in the order that CBitmapFont expects. The slash after them serves `write` alone.
CHARACTERS = digits + ascii_uppercase + ascii_lowercase + ".%-,+#"
DRAWINGS = """
+###+ ..#:. +###+ +###+ ..:#. ##### .+##. ##### +###+ +###+
#:.:# +##:. #:.:# #:.:# .:##. #:... +#:.. ...:# #:.:# #:.:#
#:.:# #:#:. ...:# ...:# :#+#. ####+ #+... ..:#+ #:.:# #:.:#
#:.:# ..#:. ..+#+ ..##+ #+:#. ...:# ####+ ..+#. +###+ +####
#:.:# ..#:. .+#+. ...:# ##### ...:# #:.:# .:#+. #:.:# ...+#
#:.:# ..#:. +#+.. #:.:# ..:#. #:.:# #:.:# .+#.. #:.:# ..:#+
+###+ ##### ##### +###+ ..:#. +###+ +###+ .#+.. +###+ .##+.

..#.. ####+ +###+ ###+. #### #### +###+ #...# # ...# #..+# #... #.....#
.+#+. #...# #...# #..#+ #... #... #...# #...# # ...# #.+#. #... ##...##
.#.#. #...# #.... #...# #... #... #.... #...# # ...# #+#.. #... ##+.+##
+#.#+ ####+ #.... #...# #### ###+ #..## ##### # ...# ##+.. #... #+#.#+#
##### #...# #.... #...# #... #... #...# #...# # ...# #+#.. #... #.#+#.#
#...# #...# #...# #..#+ #... #... #...# #...# # #..# #.+#. #... #.+#+.#
#...# ####+ +###+ ###+. #### #... +###+ #...# # +##+ #..+# #### #..#..#

#...# +###+ ####+ +###+ ####+ +###+ ##### #...# #...# #..#..# #...# #...# #####
##..# #...# #...# #...# #...# #...# ..#.. #...# #...# #..#..# +#.#+ #+.+# ...+#
##+.# #...# #...# #...# #...# #+... ..#.. #...# #+.+# #.+#+.# .#+#. .#.#. ..+#.
#.#.# #...# ####+ #...# ####+ +###+ ..#.. #...# +#.#+ #+#.#+# ..#.. .+#+. .+#+.
#.+## #...# #.... #...# #.+#. ...+# ..#.. #...# .#.#. +##.##+ .#+#. ..#.. .#+..
#..## #...# #.... #.#.# #..#+ #...# ..#.. #...# .#+#. .#+.+#. +#.#+ ..#.. #+...
#...# +###+ #.... +###+ #...# +###+ ..#.. +###+ ..#.. .#...#. #...# ..#.. #####
..... ..... ..... ...+# ..... ..... ..... ..... ..... ....... ..... ..... .....

.... #... .... ...# .... +## .... #... # .# #... # .......
.... #... .... ...# .... .#. .... #... . .. #... # .......
+##+ ###+ +##+ +### +##+ ### +### ###+ # .# #.+# # ###+##+
...# #..# #..+ #..# #..# .#. #..# #..# # .# #+#. # #..#..#
+### #..# #... #..# #### .#. #..# #..# # .# ##+. # #..#..#
#..# #..# #..+ #..# #... .#. #..# #..# # .# #+#. # #..#..#
+### ###+ +##+ +### +##+ .#. +### #..# # .# #.+# # #..#..#
.... .... .... .... .... ... ...# .... . .# .... . .......
.... .... .... .... .... ... +##+ .... . #+ .... . .......

.... .... .... .... ... .... .+. .... ..... ....... ..... ..... ....
.... .... .... .... ... .... .#. .... ..... ....... ..... ..... ....
###+ +##+ ###+ +### #+# +### ### #..# #...# #..#..# #+.+# #...# ####
#..# #..# #..# #..# ##. #... .#. #..# #+.+# #..#..# .#+#. #+.+# ..+#
#..# #..# #..# #..# #.. +##+ .#. #..# .#.#. #+#+#+# ..#.. .#.#. .##.
#..# #..# #..# #..# #.. ...# .#. #..# .#+#. +##.##+ .#+#. .#+#. #+..
#..# +##+ ###+ +### #.. ###+ .## +### ..#.. .#...#. #+.+# ..#.. ####
.... .... #... ...# ... .... ... .... ..... ....... ..... .+#.. ....
.... .... #... ...# ... .... ... .... ..... ....... ..... ##+.. ....

. +#+..#. ... .. ..... .#.#. ..#
. #.#.#+. ... .. ..#.. .#.#. ..#
. +#++#.. ... .. ..#.. ##### .#+
. ...#... ### .. ##### .#.#. .#.
. ..#++#+ ... .. ..#.. ##### +#.
. .+#.#.# ... .. ..#.. .#.#. #..
# .#..+#+ ... .# ..... .#.#. #..
. ....... ... +# ..... ..... ...
. ....... ... #. ..... ..... ...
"""

GLYPHS = dict(zip(CHARACTERS + "/",
                  (rows for block in DRAWINGS.strip().split("\n\n")
                   for rows in zip(*(line.split() for line in block.splitlines()), strict=True)), strict=True))


def width(text):
    return sum(len(GLYPHS[character][0]) + 1 for character in text) - 1


def write(canvas, text, corner, colour):
    """Paints `text` as the editor would."""
    left, top = corner
    for character in text:
        for y, row in enumerate(GLYPHS[character]):
            for x, mark in enumerate(row):
                canvas.box(Rect(left + x, top + y, 1, 1), palette.faded(colour, COVERAGE[mark]))
        left += width(character) + 1


def strip():
    """One row of cells, white on black, each glyph against its cell's left edge."""
    bounds = Rect(0, 0, CELL_WIDTH * len(CHARACTERS), CELL_HEIGHT)
    canvas = Canvas(bounds.width, bounds.height)
    canvas.box(bounds, palette.BLACK)
    for cell, character in enumerate(CHARACTERS):
        write(canvas, character, (cell * CELL_WIDTH, 0), palette.WHITE)
    return canvas.surface
