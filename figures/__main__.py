"""Measures the five modes with the host named on the command line, and writes manual/pictures/response.png."""

import sys
from pathlib import Path

from resources.art import png

from . import measuring, plot

PICTURE = Path(__file__).resolve().parent.parent / "manual" / "pictures" / "response.png"


def main():
    measurements = measuring.measure_modes(host=sys.argv[1])
    PICTURE.write_bytes(png.encode(plot.draw(measurements)))
    print("Worst error from 20 Hz   to 20 kHz   to Nyquist")
    for measurement in measurements:
        audible, whole = (measurement.worst_error(hz) for hz in (measuring.AUDIBLE, measuring.NYQUIST))
        print(f"  {measurement.mode:<22} {audible:.4f} dB    {whole:.4f} dB")


main()
