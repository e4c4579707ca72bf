"""The setting that is measured, and its response as an analogue circuit would have it.

The formulas are written out here, and share nothing with the plug-in's.
"""

import math
from typing import NamedTuple

FLAT_Q = math.sqrt(0.5)


def on_log_scale(value, lowest, highest):
    return math.log(value / lowest) / math.log(highest / lowest)


def band_parameters(band):
    """Normalised, as the host sets them, for a Scale of 18 dB."""
    return {f"{band.name} Frequency": on_log_scale(band.hz, 10, 22000),
            f"{band.name} Gain": (band.decibels / 18 + 1) / 2,
            f"{band.name} Q": on_log_scale(band.q, 0.1, 50)}


class Bell(NamedTuple):
    name: str
    hz: float
    decibels: float
    q: float

    def at(self, hz):
        s = 1j * hz / self.hz
        root = 10 ** (self.decibels / 40)
        return (s * s + s * root / self.q + 1) / (s * s + s / (root * self.q) + 1)

    def __str__(self):
        return f"bell {self.hz / 1000:g} kHz, {self.decibels:+g} dB, Q {self.q:g}"


class HighShelf(NamedTuple):
    """A boost without overshoot, whose poles lie at `hz`."""

    name: str
    hz: float
    decibels: float
    q = FLAT_Q

    def at(self, hz):
        s = 1j * hz / self.hz
        gain = 10 ** (self.decibels / 20)
        return (gain * s * s + s * math.sqrt(gain) / self.q + 1) / (s * s + s / self.q + 1)

    def __str__(self):
        return f"shelf {self.hz / 1000:g} kHz, {self.decibels:+g} dB"


# At 44.1 kHz the highest bell is still far from 0 dB at Nyquist, where the bilinear transform would pin it.
BANDS = (Bell("Band3", 2500, 4, 1), Bell("Band4", 9000, -9, 3), Bell("Band5", 17000, 9, 2),
         HighShelf("Band6", 14000, 4))


def parameters():
    return {name: value for band in BANDS for name, value in band_parameters(band).items()}


def decibels_at(hz):
    return 20 * math.log10(abs(math.prod(band.at(hz) for band in BANDS)))


def bilinear_decibels_at(hz, sample_rate):
    """For comparison: the same bands by the textbook's transform, each exact at its own frequency."""
    def warped(frequency):
        return math.tan(math.pi * frequency / sample_rate)

    return 20 * math.log10(abs(math.prod(band.at(band.hz * warped(hz) / warped(band.hz)) for band in BANDS)))
