#!/usr/bin/python3
"""The page's copy of the asset pack (STAGE), with each PNG picture stored as lossless WebP where
that is smaller and decodes to the very same RGBA bytes (checked here for every picture; else the
PNG is kept). The name stays: the engine asks for the files by name and reads a picture's size
from its header, which it knows in both forms, and the browser decodes by the bytes. The asset
pack (assets/) and the native build are unchanged. A picture already encoded from the same PNG
(its hash, in STAGE.json) is not encoded again.
Usage: scripts/web/page_pictures.py ASSETS STAGE
"""

import hashlib
import io
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor


def rgba(data):
    from PIL import Image

    with Image.open(io.BytesIO(data)) as im:
        return im.size, im.convert("RGBA").tobytes()


def as_webp(data):
    """Lossless WebP of a PNG when it is smaller and decodes to the same RGBA bytes, else None."""
    from PIL import Image

    size, pixels = rgba(data)
    out = io.BytesIO()
    Image.frombytes("RGBA", size, pixels).save(out, "WEBP", lossless=True, quality=100, method=6, exact=True)
    webp = out.getvalue()
    if len(webp) >= len(data) or rgba(webp) != (size, pixels):
        return None
    return webp


def stage_one(job):
    """Copies or encodes one file unless its copy was made from the same bytes; its hash."""
    src, dst, before = job
    with open(src, "rb") as f:
        data = f.read()
    digest = hashlib.sha256(data).hexdigest()
    if digest == before and os.path.exists(dst):
        return digest, False
    webp = as_webp(data) if src.lower().endswith(".png") else None
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    with open(dst, "wb") as f:
        f.write(webp if webp is not None else data)
    return digest, True


def main():
    if len(sys.argv) != 3:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    assets, stage = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    marks = stage + ".json"  # file -> the hash of the asset its copy was made from
    try:
        with open(marks) as f:
            known = json.load(f)
    except (OSError, ValueError):
        known = {}
    rels = []
    for folder, _, names in os.walk(assets):
        rels += [os.path.relpath(os.path.join(folder, n), assets) for n in names]
    # Files gone from the pack go from the copy.
    for folder, _, names in os.walk(stage):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.relpath(path, stage) not in rels:
                os.remove(path)
    jobs = [(os.path.join(assets, r), os.path.join(stage, r), known.get(r)) for r in rels]
    workers = max(1, min(int(os.environ.get("JOBS", "4")), os.cpu_count() or 1))
    with ProcessPoolExecutor(workers) as pool:
        done = list(pool.map(stage_one, jobs, chunksize=8))
    with open(marks, "w") as f:
        json.dump({r: d for r, (d, _) in zip(rels, done)}, f, indent=0, sort_keys=True)
    made = sum(1 for _, changed in done if changed)
    if made:
        print(f"page pictures: {made} of {len(rels)} files staged")
    return 0


if __name__ == "__main__":
    sys.exit(main())
