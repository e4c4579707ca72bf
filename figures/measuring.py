"""The response of the built plug-in, from an impulse rendered by kelvanor-host."""

import array
import cmath
import math
import os
import subprocess
import tempfile
import wave
from pathlib import Path
from typing import NamedTuple

from . import analogue

MODES = ("Digital", "Digital+", "Minimum Phase", "Analogue Phase", "Linear Phase")
SAMPLE_RATE = 44100
AUDIBLE, NYQUIST = 20000, SAMPLE_RATE // 2
FREQUENCIES = sorted({*(20 * (NYQUIST / 20) ** (step / 640) for step in range(640)), AUDIBLE, NYQUIST})
FRAMES = 8192  # The default kernel's length, with the impulse in the middle: what rings before it is kept too.
IMPULSE = 0.5


class Measurement(NamedTuple):
    mode: str
    decibels: dict  # By frequency.

    def errors(self):
        return {hz: level - analogue.decibels_at(hz) for hz, level in self.decibels.items()}

    def worst_error(self, highest):
        return max(abs(error) for hz, error in self.errors().items() if hz <= highest)


def measure_modes(host):
    measurements = []
    for place, mode in enumerate(MODES):
        response = impulse_response(host, {**analogue.parameters(), "Mode": place / (len(MODES) - 1)})
        measurements.append(Measurement(mode, {hz: decibels_at(response, hz) for hz in FREQUENCIES}))
    return measurements


def write_impulse(path):
    samples = array.array("h", [0] * FRAMES)
    samples[FRAMES // 2] = round(IMPULSE * 32768)
    with wave.open(str(path), "wb") as sound:
        sound.setparams((1, 2, SAMPLE_RATE, FRAMES, "NONE", ""))
        sound.writeframes(samples.tobytes())


def read_floats(path):
    """The wave module reads no floats, but the host's files end with their samples."""
    return array.array("f", path.read_bytes()[-4 * FRAMES:])


def impulse_response(host, parameters):
    with tempfile.TemporaryDirectory() as folder:
        before, after = Path(folder, "before.wav"), Path(folder, "after.wav")
        write_impulse(before)
        settings = [word for name, value in parameters.items() for word in ("--set", f"{name}={value:.9f}")]
        # With a configuration folder of its own, the user's settings and default bank stay out of it.
        subprocess.run([host, "render", before, after, *settings], check=True, stdout=subprocess.DEVNULL,
                       env={**os.environ, "XDG_CONFIG_HOME": folder})
        return [sample / IMPULSE for sample in read_floats(after)]


def decibels_at(response, hz):
    """The Fourier sum itself, by Horner's rule, so that any frequency can be asked for."""
    step = cmath.exp(2j * math.pi * hz / SAMPLE_RATE)
    total = 0
    for sample in response:
        total = total * step + sample
    return 20 * math.log10(abs(total))
