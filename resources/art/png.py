"""A PNG writer that gives the same small file for the same pixels."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGB, RGBA = 2, 6


def straight_pixels(surface):
    """The surface as red, green, blue and alpha bytes, with Cairo's premultiplication undone."""
    surface.flush()
    words = memoryview(surface.get_data()).cast("I")
    known = {word: _straight(word) for word in set(words)}
    return b"".join(known[word] for word in words)


def _straight(word):
    alpha, *colour = word.to_bytes(4, "big")
    return bytes([(channel * 255 + alpha // 2) // alpha if alpha else 0 for channel in colour] + [alpha])


def _chunk(name, data):
    return struct.pack(">I", len(data)) + name + data + struct.pack(">I", zlib.crc32(name + data))


def encode(surface):
    """The file for an ARGB32 surface: 8 bits a channel, without alpha where it is opaque throughout."""
    pixels = bytearray(straight_pixels(surface))
    opaque = min(pixels[3::4]) == 255
    if opaque:
        del pixels[3::4]
    width, height = surface.get_width(), surface.get_height()
    stride = len(pixels) // height
    # Rows go unfiltered: flat colours and repeated cells deflate best as they are.
    rows = b"".join(b"\0" + pixels[start:start + stride] for start in range(0, len(pixels), stride))
    header = struct.pack(">IIBBBBB", width, height, 8, RGB if opaque else RGBA, 0, 0, 0)
    return SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(rows, 9)) + _chunk(b"IEND", b"")
