#!/usr/bin/python3
# Writes the property-list fixtures with Python's plistlib (another implementation than ours)
# and a short Ogg effect. Run from this directory: /usr/bin/python3 make_fixtures.py
import datetime
import math
import plistlib
import struct
import subprocess
import wave

# Everything our reader understands, nested.
everything = {
    "string": "hello",
    "empty": "",
    "spaces": "  two  ",
    "blank": "   ",
    "escaped": "a < b & c > d \"q\" 'a'",
    "unicode": "카드 놀이 ♠♥",
    "integer": 42,
    "negative": -7,
    "big": 9007199254740993,
    "real": 1.5,
    "realneg": -0.25,
    "yes": True,
    "no": False,
    "array": ["one", 2, 3.5, False, ["nested"]],
    "dict": {"inner": "value", "n": 0, "deeper": {"k": "v"}},
    "emptyarray": [],
    "emptydict": {},
}
with open("plistlib_all.plist", "wb") as f:
    plistlib.dump(everything, f, sort_keys=True)

# Dates and binary data, which we keep as their text.
with open("plistlib_date_data.plist", "wb") as f:
    plistlib.dump({"when": datetime.datetime(2024, 5, 6, 7, 8, 9), "blob": bytes(range(60)), "n": 1}, f)

# The shape of a progress file: decimal strings and arrays of strings.
progress = {"card[0][1]": "3,12", "undocount": "1", "undoInfoA[0]": ["0,1,2,3"], "timecount": "75"}
with open("plistlib_progress.plist", "wb") as f:
    plistlib.dump(progress, f, sort_keys=False)

# A 0.1 s 440 Hz tone, encoded as Ogg Vorbis.
rate = 22050
with wave.open("tone.wav", "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    frames = b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / rate)))
                      for i in range(rate // 10))
    w.writeframes(frames)
subprocess.run(["oggenc", "-Q", "-q", "0", "-o", "tone.ogg", "tone.wav"], check=True)
subprocess.run(["rm", "tone.wav"], check=True)
