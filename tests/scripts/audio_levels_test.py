#!/usr/bin/env python3
"""scripts/audio-levels on recordings whose figures are known: a tone at -6 dBFS in the
middle (left and right the same), then the same tone only on the left, with silence
around both that the figures leave out."""
import math
import os
import subprocess
import sys
import tempfile
from array import array

RATE = 44100
script = sys.argv[1]


def levels(frames):
    a = array("f", frames)
    if sys.byteorder != "little":
        a.byteswap()
    with tempfile.NamedTemporaryFile(suffix=".raw", delete=False) as f:
        f.write(a.tobytes())
        path = f.name
    try:
        out = subprocess.run([sys.executable, script, path], check=True, capture_output=True, text=True).stdout
    finally:
        os.unlink(path)
    return dict(line.split("=", 1) for line in out.splitlines())


def tone(seconds, left, right):
    amp = 10 ** (-6 / 20)
    out = []
    for i in range(int(seconds * RATE)):
        s = amp * math.sin(2 * math.pi * 441 * i / RATE)
        out += [s * left, s * right]
    return out


silence = [0.0] * (2 * RATE // 2)
failures = []


def check(name, got, want, tol):
    if abs(float(got) - want) > tol:
        failures.append(f"{name}: got {got}, expected {want} ± {tol}")


centre = levels(silence + tone(1.0, 1, 1) + silence)
check("centre peak", centre["peak_dbfs"], -6.0, 0.01)
check("centre rms", centre["rms_dbfs"], -9.01, 0.02)  # a sine's RMS is 3.01 dB under its peak
check("centre seconds", centre["seconds"], 1.0, 0.01)
if centre["side_rms_dbfs"] != "-inf":
    failures.append(f"centre side: got {centre['side_rms_dbfs']}, expected -inf")
if not centre["windows_off_centre"].startswith("0/"):
    failures.append(f"centre windows off centre: {centre['windows_off_centre']}")

left = levels(silence + tone(1.0, 1, 0.25) + silence)
check("left-heavy balance", left["max_window_left_right_db"], 12.04, 0.05)
check("left rms", left["rms_left_dbfs"], -9.01, 0.02)
if left["windows_off_centre"].split("/")[0] == "0":
    failures.append("left-heavy: no window counted off centre")
if left["samples_at_full_scale"] != "0":
    failures.append("left-heavy: samples at full scale")

loud = levels(tone(0.2, 1.0 / 10 ** (-6 / 20), 1.0 / 10 ** (-6 / 20)))
if int(loud["samples_at_full_scale"]) == 0:
    failures.append("a full-scale tone has no samples at full scale")

print("\n".join(failures) if failures else "audio-levels ok")
sys.exit(1 if failures else 0)
