"""Measures with the host named on the command line: writes manual/pictures/response.png, and prints the figures
that the manual quotes."""

import sys
from pathlib import Path

from resources.art import png

from . import measuring, plot

PICTURE = Path(__file__).resolve().parent.parent / "manual" / "pictures" / "response.png"


def main():
    host = sys.argv[1]
    measurements = measuring.measure_modes(host)
    PICTURE.write_bytes(png.encode(plot.draw(measurements)))
    print("Worst error from 20 Hz   to 20 kHz   to Nyquist")
    for measurement in measurements:
        audible, whole = (measurement.worst_error(hz) for hz in (measuring.AUDIBLE, measuring.NYQUIST))
        print(f"  {measurement.mode:<22} {audible:.4f} dB    {whole:.4f} dB")
    print(f"Linear Phase at {measuring.BASS_SAMPLE_RATE} Hz, for a {measuring.BASS_BELL}")
    for length, decibels in measuring.measure_bass_bell(host).items():
        print(f"  {length:>6} taps  {decibels:+.1f} dB")


main()
