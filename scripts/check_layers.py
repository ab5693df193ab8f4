#!/usr/bin/python3
"""Fails on an #include that runs against the layers of the repository.

Arrows go one way: host -> platform -> engine, host -> app -> the other game folders -> engine.
Each game folder includes itself and the folders it builds on (GAME_BUILDS_ON, the same graph
as the libraries in CMakeLists.txt). tests/, bench/ and tools/ may include anything.

Usage: scripts/check_layers.py [ROOT]   (prints one line per fault, exits 1 if there is any)
"""
import os
import re
import subprocess
import sys

# The game's folders and the folders each one builds on; what a folder builds on, it may include,
# and so on down. Nothing reaches upward: the HUD's overlays act on the game scene through
# GameUI's virtual operations, as its buttons do, and a screen that opens a screen of a higher
# folder does so through what that folder hands down at start.
GAME_BUILDS_ON = {
    "game/board": [],  # the pure board model: rules, records, deals
    "app/bridge": [],  # the host bridge: messages to the host, native entry points
    "progress": ["game/board", "app/bridge"],
    "widgets": ["progress"],  # what every screen's buttons share
    "consent": ["widgets"],
    "promo": ["widgets"],
    "menus": ["widgets", "consent", "promo"],
    "hud": ["widgets", "menus"],
    "game": ["hud", "menus", "game/board", "app/bridge"],
    "app": ["game", "hud", "menus", "consent", "promo"],
}

# What of the engine a game folder may include; None: all of engine/.
GAME_ENGINE_PARTS = {
    "game/board": ["engine/core/Ref.h", "engine/core/Math.h", "engine/core/Log.h"],
    "app/bridge": ["engine/core/", "engine/services/"],
}

# Folders whose includes are not checked.
FREE_FOLDERS = ["tests", "bench", "tools", "cmake"]

# System headers of the backends and of the driver: only platform/ and host/ include them
# (jsoncpp also promo/, which reads the more-games catalogue with it).
SDL = re.compile(r"^(SDL2/)?SDL(_[a-z]+)?\.h$")
FONTCONFIG = re.compile(r"^fontconfig/")
JSONCPP = re.compile(r"^json/")
CURL = re.compile(r"^curl/")
PUGIXML = re.compile(r"^pugixml\.hpp$")
ENGINE_SYSTEM_FORBIDDEN = [(SDL, "SDL"), (FONTCONFIG, "fontconfig"), (JSONCPP, "jsoncpp"), (CURL, "curl")]
GAME_SYSTEM_FORBIDDEN = [(SDL, "SDL"), (FONTCONFIG, "fontconfig"), (CURL, "curl"), (PUGIXML, "pugixml")]

# Temporary: includes that run against the layers and are being removed (none today). Delete
# each entry together with its include; an entry that no longer matches is reported.
TEMPORARY_ALLOWED: set = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    """The layer a file belongs to: the longest known folder that holds it, or None."""
    best = None
    for folder in list(GAME_BUILDS_ON) + ["engine/core", "engine", "platform", "host"] + FREE_FOLDERS:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def game_reach(folder):
    """The game folders that `folder` may include: itself and all it builds on."""
    seen, todo = set(), [folder]
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo.extend(GAME_BUILDS_ON[f])
    return seen


def quoted_fault(folder, target):
    """Why a file of `folder` may not include the repository file `target`; None if it may."""
    into = folder_of(target)
    if folder in ("engine", "engine/core"):
        if into not in ("engine", "engine/core"):
            return "engine/ includes only engine/"
        if folder == "engine/core" and target.startswith("engine/nodes/"):
            return "engine/core never includes engine/nodes"
        return None
    if folder == "platform":
        return None if into in ("engine", "engine/core", "platform") else "platform/ includes only engine/ and platform/"
    if folder == "host":
        ok = into in ("engine", "engine/core", "platform", "host", "app", "app/bridge")
        return None if ok else "host/ reaches the game only through app/"
    # A game folder.
    if into in ("platform", "host"):
        return "game folders never include platform/ or host/"
    if into in ("engine", "engine/core"):
        parts = GAME_ENGINE_PARTS.get(folder)
        if parts is None or any(target == p or (p.endswith("/") and target.startswith(p)) for p in parts):
            return None
        return "%s/ includes of the engine only %s" % (folder, ", ".join(parts))
    if into in GAME_BUILDS_ON:
        if into in game_reach(folder):
            return None
        return "%s/ does not build on %s/" % (folder, into)
    return "%s is in no layer" % target


def system_fault(folder, header):
    if folder in ("engine", "engine/core"):
        rules = ENGINE_SYSTEM_FORBIDDEN
    elif folder in GAME_BUILDS_ON:
        rules = GAME_SYSTEM_FORBIDDEN + ([] if folder == "promo" else [(JSONCPP, "jsoncpp")])
    else:
        return None
    for pattern, name in rules:
        if pattern.search(header):
            return "%s/ never includes %s headers" % (folder.split("/")[0], name)
    return None


def sources(root):
    listed = subprocess.run(
        ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "*.h", "*.cpp"],
        check=True, capture_output=True, text=True).stdout.split()
    return sorted(p for p in set(listed) if os.path.exists(os.path.join(root, p)))


def resolve(root, path, name):
    """The repository path that a quoted include names: from the root, else next to the file."""
    if os.path.exists(os.path.join(root, name)):
        return os.path.normpath(name)
    beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults, used = [], set()
    for path in sources(root):
        folder = folder_of(path)
        if folder in FREE_FOLDERS:
            continue
        if folder is None:
            faults.append("%s: in no layer (add its folder to scripts/check_layers.py)" % path)
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, name = m.groups()
                if kind == '"':
                    target = resolve(root, path, name)
                    fault = quoted_fault(folder, target) if target else "no such file %s" % name
                else:
                    fault = system_fault(folder, name)
                if not fault:
                    continue
                if (path, name) in TEMPORARY_ALLOWED:
                    used.add((path, name))
                    continue
                faults.append('%s:%d: #include %s%s%s: %s' % (path, number, kind, name, ">" if kind == "<" else '"',
                                                              fault))
    for path, name in sorted(TEMPORARY_ALLOWED - used):
        print("check_layers: %s no longer includes %s: delete its allow-list entry" % (path, name))
    for fault in faults:
        print(fault)
    if faults:
        print("check_layers: %d include(s) against the layers" % len(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
