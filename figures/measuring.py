"""The response of the built plug-in, from an impulse rendered by kelvanor-host."""

import array
import cmath
import json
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
IMPULSE = 0.5

KERNEL_LENGTHS = (2048, 8192, 32768, 131072)  # The options of "FFT IR Len".
BASS_BELL = analogue.Bell("Band2", 50, 6, 4)  # Narrower than the shorter kernels can draw.
BASS_SAMPLE_RATE = 48000


class Measurement(NamedTuple):
    mode: str
    decibels: dict  # By frequency.

    def errors(self):
        return {hz: level - analogue.decibels_at(hz) for hz, level in self.decibels.items()}

    def worst_error(self, highest):
        return max(abs(error) for hz, error in self.errors().items() if hz <= highest)


def in_mode(mode, parameters):
    return {**parameters, "Mode": MODES.index(mode) / (len(MODES) - 1)}


def measure_modes(host):
    measurements = []
    for mode in MODES:
        response = impulse_response(host, in_mode(mode, analogue.parameters()), SAMPLE_RATE)
        measurements.append(Measurement(mode, {hz: decibels_at(response, hz / SAMPLE_RATE) for hz in FREQUENCIES}))
    return measurements


def measure_bass_bell(host):
    """The gain at the bell's centre in Linear Phase, by the kernel's length."""
    parameters = in_mode("Linear Phase", analogue.band_parameters(BASS_BELL))
    return {length: decibels_at(impulse_response(host, parameters, BASS_SAMPLE_RATE, length),
                                BASS_BELL.hz / BASS_SAMPLE_RATE)
            for length in KERNEL_LENGTHS}


def write_impulse(path, sample_rate, frames):
    """In the middle, so that what rings before it is kept too."""
    samples = array.array("h", [0] * frames)
    samples[frames // 2] = round(IMPULSE * 32768)
    with wave.open(str(path), "wb") as sound:
        sound.setparams((1, 2, sample_rate, frames, "NONE", ""))
        sound.writeframes(samples.tobytes())


def read_floats(path, frames):
    """The wave module reads no floats, but the host's files end with their samples."""
    return array.array("f", path.read_bytes()[-4 * frames:])


def impulse_response(host, parameters, sample_rate, kernel_length=8192):
    with tempfile.TemporaryDirectory() as folder:
        # With a configuration folder of its own, the user's settings and default bank stay out of it.
        preferences = Path(folder, "Tarnwick", "Kelvanor", "globals")
        preferences.parent.mkdir(parents=True)
        preferences.write_text(json.dumps({"FFT IR Len": KERNEL_LENGTHS.index(kernel_length)}))

        before, after = Path(folder, "before.wav"), Path(folder, "after.wav")
        write_impulse(before, sample_rate, kernel_length)
        settings = [word for name, value in parameters.items() for word in ("--set", f"{name}={value:.9f}")]
        subprocess.run([host, "render", before, after, *settings], check=True, stdout=subprocess.DEVNULL,
                       env={**os.environ, "XDG_CONFIG_HOME": folder})
        return [sample / IMPULSE for sample in read_floats(after, kernel_length)]


def decibels_at(response, cycles_per_sample):
    """The Fourier sum itself, by Horner's rule, so that any frequency can be asked for."""
    step = cmath.exp(2j * math.pi * cycles_per_sample)
    total = 0
    for sample in response:
        total = total * step + sample
    return 20 * math.log10(abs(total))
