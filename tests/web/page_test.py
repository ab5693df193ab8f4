#!/usr/bin/python3
"""The game's page in headless Chromium, against the native program on this machine.

- A scripted run (the deal, a planned game to its win, undo by key and by button, the pause by
  the back key, dumps) writes the same event stream in the page as `varnel --headless` with the
  same options and seed, line for line.
- Saved games: a second scripted load of the page in the same browser profile resumes what the
  first one left, as a second native run with the same data directory does, line for line.
- The rest of the driver as natively: a bad script line (status 2, an `error` event), the whole
  start-up, background and foreground, a resize, the host's messages, the wheel, the keys, a
  smaller frame, no host and a quit time.
- The dealt game in Chromium's screenshot of the page looks like the native screenshot.
- The main menu's exit question in each of the game's sixteen languages: the same streams (the
  labels' sizes come from the fonts), and Korean, Thai and Hindi text drawn as natively.
- The data folder's check at start, as natively: a temporary file that an interrupted save left in
  the page's storage is removed (from the storage too) and said once.
- HTTP through the browser's fetch under the engine's client: success, a 404, the 8 MiB cap, a
  refused connection, another scheme, and nothing answered after a shutdown.
- By keys only: a classic game started from the address, every planned move made with the
  digit keys, the up arrow and Enter as trusted key presses, won (the win reaches the host).
- As a new player: the plain page, where Escape and the browser's back navigation ask whether to
  leave, the main menu's Classic button, a classic game won with trusted mouse drags and a few
  finger drags (real time), a reload in the middle that resumes it, Escape there pausing it and
  Escape again going on, the page hidden and shown coming back paused.
- The host's answers in the page: Awards opens the achievements screen, share goes to the
  clipboard (or the browser's share sheet), the social link opens a new tab, More Games without
  the catalogue opens nothing.
- For a screen reader: the canvas's name and role, and the polite live region after a move, a
  warning and the win of a game played by mouse in German: the game's words, as its stream says them.
- The deal of the day won on two days in a row (Korean), as natively: the same event streams,
  and the statistics screen over the second result with its daily streak of two drawn alike.
- Small: the page's fonts, cut to the game's characters, measure and draw every string of the
  game's texts as the whole fonts do; each picture stored as WebP has its PNG's pixels, byte for
  byte; an English first load fetches no font of another script; a text whose font is not there
  (the Korean exit question, the page told Korean needs no such font) fetches it and is drawn as
  natively once it came, the next load has it with the network off, and a font that cannot be
  fetched is said once while the page plays on. Each language's first load has the pictures the
  game shows it and not the English ones it replaces (a Russian load fetches no English picture
  package, and of the fonts only the main menu's); the game's counters, whose font comes when
  the game opens, look as natively once it came.
- Installable and offline: the manifest and its icons, the service worker's kept files, a second
  load with the network off that plays; a new build replacing the old one's files, saves kept.
- Safe to close: the tab closed 50 ms after a move, fifty times, and each next load reads back
  the save the closed tab held (no move lost).
Builds the page (scripts/web/build.sh) and the native program first. Skipped, with a line that
says why, where Emscripten or Chromium cannot be installed; under CI (CI=true) that is a failure.
Usage: tests/web/page_test.py [--keep DIR] [--no-build] [--only NAME]
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts", "web"))
import harness  # noqa: E402

NATIVE = os.path.join(ROOT, "build", "varnel")
PLANNER = os.path.join(ROOT, "build", "tests", "web_classic_plan")
PAGE = os.path.join(ROOT, "build-web", "game", "page")
TEST_PAGES = os.path.join(ROOT, "build-web", "game", "tests-page")
DESIGN = (480, 800)

# The screenshots may differ where text and tinted pictures are blended (the GPU rounds its own
# way): at most this share of the pixels by more than this many levels in a channel.
SHOT_LEVELS = 16
SHOT_SHARE = 0.01

DEAL_SECONDS = 3.5  # the deal's animation has settled
PLAN_SEED = "2"  # a deal the test solver plans well within its limit


def sh(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


class Checks:
    def __init__(self):
        self.results = []

    def check(self, name, ok, detail=""):
        self.results.append(bool(ok))
        print(f"{'ok  ' if ok else 'FAIL'} {name}" + (f": {detail}" if detail and not ok else ""), flush=True)
        return ok


def fresh(work, name):
    """An empty folder for one run (a kept work folder is used again)."""
    path = os.path.join(work, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def native_run(args, script, data_dir):
    """The native program's event lines for a script."""
    r = subprocess.run([NATIVE, "--headless", *args, "--data-dir", data_dir, "--script", "-", "--events", "-"],
                       input=script, capture_output=True, text=True, timeout=300)
    return r.returncode, r.stdout.splitlines()


def query(args):
    """Command-line options as the page's address: --start classic -> start=classic."""
    parts = []
    i = 0
    while i < len(args):
        key = args[i][2:]
        if i + 1 < len(args) and not args[i + 1].startswith("--"):
            parts.append(f"{key}={args[i + 1]}")
            i += 2
        else:
            parts.append(key)
            i += 1
    return "&".join(parts)


class Site:
    """The built page and the test's scripts, served from one folder."""

    def __init__(self, work):
        self.dir = os.path.join(work, "site")
        os.makedirs(self.dir, exist_ok=True)
        for name in os.listdir(PAGE):
            target = os.path.join(self.dir, name)
            if not os.path.exists(target):
                os.symlink(os.path.join(PAGE, name), target)
        self.scripts = 0

    def script(self, text):
        self.scripts += 1
        name = f"script{self.scripts}.txt"
        with open(os.path.join(self.dir, name), "w") as f:
            f.write(text)
        return name


def page_run(session, site, args, script, timeout=120):
    """The page's event lines and exit status for a script (a fresh load in the session)."""
    session.open(f"index.html?{query(args)}&events=-&script={site.script(script)}")
    lines = []
    while True:
        line = session.next_line(timeout)
        if line.startswith("varnel-exit"):
            return int(line.split()[1]), lines
        lines.append(line)


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f"line {i + 1}:\n  native {x[:300]}\n  page   {y[:300]}"
    if len(a) != len(b):
        return f"{len(a)} native lines, {len(b)} page lines"
    return ""


def is_host_message(line, code):
    return '"method":"doJniMessage"' in line and f'"args":[{code},' in line


def hears_host(s, code, timeout=5):
    """Whether the host hears the message `code` within the time."""
    try:
        s.wait_for(lambda l: is_host_message(l, code), timeout=timeout)
        return True
    except harness.PageEnded as e:
        if e.code != 1:
            raise
        return False


def check_pause(c, work, s, p, playing):
    """Escape pauses: the pause overlay opens over the game (the host hears of the popup, 80),
    the clock stands still under it; Escape again goes back to the game (81)."""
    s.key("Escape", "Escape", 27)
    opened = hears_host(s, 80)
    p.quiet(0.5)
    first, later = os.path.join(work, "paused.png"), os.path.join(work, "paused-later.png")
    s.shot(first)
    time.sleep(1.5)
    s.shot(later)
    overlay, _ = differing_share(playing, first, SHOT_LEVELS, box=(120, 450, 360, 790))
    clock, detail = differing_share(first, later, SHOT_LEVELS, box=CLOCK_BOX)
    c.check("player: Escape pauses the game (its overlay opens, the clock stands)",
            opened and overlay > 0.2 and clock == 0, f"popup {opened}, overlay {overlay:.0%}, clock: {detail}")
    s.key("Escape", "Escape", 27)
    closed = hears_host(s, 81)
    p.quiet(0.5)
    c.check("player: Escape again goes on with the game", closed)
    # The tab hidden and shown again (as the browser tells the page): the game comes back paused.
    for hidden in ("true", "false"):
        s.evaluate("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                   "document.dispatchEvent(new Event('visibilitychange'))" % hidden)
        time.sleep(0.3)
    paused = hears_host(s, 80)
    s.key("Escape", "Escape", 27)
    going_on = hears_host(s, 81)
    p.quiet(0.5)
    c.check("player: a hidden page comes back paused", paused and going_on, f"paused {paused}, goes on {going_on}")


def new_deals_in(lines):
    """A new classic deal tells the host 81 (the popup-closed message) as the game opens."""
    return sum(1 for l in lines if is_host_message(l, 81))


def plan_for(args, work, before_deal="", shot=None):
    """The planned moves of a classic deal (the native program dumps it, the test solver plans);
    `before_deal` are the script lines that open the game, `shot` a screenshot of the deal."""
    script = f"{before_deal}wait {DEAL_SECONDS}\ndump\n" + (f"screenshot {shot}\n" if shot else "")
    code, lines = native_run(args, script, fresh(work, "plan-data"))
    if code != 0:
        raise RuntimeError("the native run for the plan failed")
    r = subprocess.run([PLANNER], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return [json.loads(l) for l in r.stdout.splitlines()]


def drag_line(m):
    return "drag {} {} {} {}".format(*m["from"], *m["to"])


def settle_seconds(m):
    # A drop lands in 0.05 s; each automatic home move follows 0.21 s after the one before.
    return 0.5 + 0.25 * m["auto"]


def stream_script(plan):
    """Deal, a dozen planned moves with a dump after each, undo by key and by the HUD's button,
    the pause by the back key and back, then the rest of the game to its result."""
    out = [f"wait {DEAL_SECONDS}", "dump"]
    for m in plan[:12]:
        out += [drag_line(m), f"wait {settle_seconds(m)}", "dump"]
    out += ["key undo", "wait 0.5", "dump", "tap 412 40", "wait 0.5", "dump"]
    out += ["key back", "wait 0.5", "dump", "key back", "wait 0.5"]
    for m in plan[10:]:  # the undone moves are made again, and all the others
        out += [drag_line(m), f"wait {settle_seconds(m)}"]
    out += ["wait 3", "dump"]
    return "\n".join(out) + "\n"


STREAM_DUMPS = 17


def check_streams(c, work, site, plan):
    args = ["--start", "classic", "--seed", PLAN_SEED, "--now", "2024-05-01T12:00:00", "--lang", "0"]
    script = stream_script(plan)
    code, native = native_run(args, script, fresh(work, "stream-native"))
    with harness.Session(site.dir) as s:
        status, page = page_run(s, site, args + ["--data-dir", "/tmp/stream"], script)
    c.check("native scripted run", code == 0 and native, f"exit {code}")
    c.check("page scripted run ends with status 0", status == 0, f"status {status}")
    dumps = sum(1 for l in page if '"ev":"dump"' in l)
    c.check("page stream has the dumps", dumps == STREAM_DUMPS, f"{dumps} dumps")
    won = any('"method":"doJniMessageInt"' in l and '"args":[106,1' in l for l in page)
    c.check("page stream: the scripted game is won", won)
    c.check("page stream equals the native one, line for line", native == page, first_difference(native, page))


def check_resume(c, work, site, plan):
    """Two loads in one profile (the page's storage), two native runs in one data directory."""
    args = ["--start", "classic", "--seed", PLAN_SEED]
    first = f"wait {DEAL_SECONDS}\n" + "".join(f"{drag_line(m)}\nwait {settle_seconds(m)}\n" for m in plan[:8])
    first += "dump\n"
    second = f"wait {DEAL_SECONDS}\ndump\n"
    data = fresh(work, "resume-native")
    _, native1 = native_run(args, first, data)
    _, native2 = native_run(args, second, data)
    profile = fresh(work, "resume-profile")
    with harness.Session(site.dir, profile=profile) as s:
        status1, page1 = page_run(s, site, args, first)
        time.sleep(1)  # the last save reaches IndexedDB
    # A new browser on the same profile: what was stored survives the browser too.
    with harness.Session(site.dir, profile=profile) as s:
        status2, page2 = page_run(s, site, args, second)
    c.check("page loads end with status 0", status1 == 0 and status2 == 0, f"{status1}, {status2}")
    c.check("first load equals the first native run", native1 == page1, first_difference(native1, page1))
    c.check("second load resumes the saved game (no new deal)", new_deals_in(page2) == 0,
            f"{new_deals_in(page2)} new deals")
    c.check("second load equals the second native run", native2 == page2, first_difference(native2, page2))


# The rest of the driver: options and commands the game scripts above do not use.
DRIVER_RUNS = [
    ("a bad script line", ["--start", "classic", "--seed", "1"], "wait 1\njump 3\ndump\n", 2),
    ("the whole start-up, the lifecycle, a resize, the host and the wheel",
     ["--seed", "3", "--frame", "360x600", "--country", "KR", "--version", "7", "--now", "2024-12-24T08:00:00"],
     "wait 3.5\nbackground\nwait 1\nforeground\nwait 0.5\nresize 320 533\nhost signin 1\nwheel 240 400 -2\n"
     "tap 400 698\nwait 1\ndump\nkey enter\nkey h\nkey p\nkey other\nwait 0.5\ndump\n", 0),
    ("no host, a quit time", ["--start", "stage:3", "--seed", "4", "--host", "none", "--quit-after", "2.5", "--lang", "2"],
     "wait 1\ndump\nwait 5\ndump\n", 0),
    ("a deal by number, its pause overlay", ["--deal", "4000000000", "--seed", "5"],
     "wait 3.5\ndump\nkey p\nwait 0.5\ndump\n", 0),
    ("the deal-number pad by its digit keys", ["--start", "mainmenu", "--seed", "6"],
     "wait 2\ntap 432 700\nwait 0.5\ntap 84 95\nwait 0.3\nkey 4\nkey 2\nkey 0\nkey back\nkey 7\nkey enter\n"
     "wait 3.5\ndump\n", 0),
]


def check_driver(c, work, site):
    with harness.Session(site.dir) as s:
        for n, (what, args, script, status) in enumerate(DRIVER_RUNS):
            code, native = native_run(args, script, fresh(work, f"driver{n}-native"))
            got, page = page_run(s, site, args + ["--data-dir", f"/tmp/driver{n}"], script)
            c.check(f"{what}: status {status} in the page as natively", got == status and code == status,
                    f"page {got}, native {code}")
            c.check(f"{what}: the same stream", native == page, first_difference(native, page))


# Where the page keeps its writable folder (HOME's data folder, in IndexedDB), as the page's JS.
STORAGE_ROOT = "/home/web_user/.local/share"
LEFTOVER = ".progress.plist.tmpAbC123"  # the writer's temporary name, as an interrupted save leaves it


def storage_has(s, name, reread=False):
    """The page folders under the storage root holding a file `name` (after reading the stored
    copy again from IndexedDB, when `reread`)."""
    find = ("(() => FS.readdir('%s').filter(d => d[0] != '.' && FS.analyzePath('%s/' + d + '/%s').exists))()"
            % (STORAGE_ROOT, STORAGE_ROOT, name))
    if reread:
        return s.evaluate("new Promise(r => FS.syncfs(true, () => r(%s)))" % find)
    return s.evaluate(find)


def check_leftovers(c, work, site):
    args = ["--start", "classic", "--seed", "1"]
    profile = fresh(work, "leftover-profile")
    with harness.Session(site.dir, profile=profile) as s:
        status, _ = page_run(s, site, args, "wait 1\n")
        folders = storage_has(s, "")
        c.check("leftovers: the first load keeps its data folder in the page's storage", status == 0 and folders,
                f"status {status}, folders {folders}")
        if not folders:
            return
        folder = f"{STORAGE_ROOT}/{folders[0]}"
        stored = s.evaluate("(FS.writeFile('%s/%s', 'half a save'), new Promise(r => FS.syncfs(false, e => r(!e))))"
                            % (folder, LEFTOVER))
        c.check("leftovers: a temporary file is left in the page's storage", stored and storage_has(s, LEFTOVER, True),
                f"stored {stored}")
        seen = len(s.diagnostics())
        status, _ = page_run(s, site, args, "wait 1\n")
        said = [d for d in s.diagnostics()[seen:] if "temporary file" in d]
        time.sleep(1)  # the removal reaches IndexedDB
        left = storage_has(s, LEFTOVER, True)
        c.check("leftovers: the next load removes it from the page's storage", status == 0 and not left,
                f"status {status}, still in {left}")
        c.check("leftovers: the removal is said once", len(said) == 1, str(said))


def differing_share(a, b, levels, box=None):
    from PIL import Image, ImageChops

    a, b = Image.open(a).convert("RGB"), Image.open(b).convert("RGB")
    if a.size != b.size:
        return 1.0, f"sizes {a.size} and {b.size}"
    if box:
        a, b = a.crop(box), b.crop(box)
    d = ImageChops.difference(a, b).getdata()
    over = sum(1 for p in d if max(p) > levels)
    return over / len(d), f"{over} of {len(d)} pixels differ by more than {levels} levels"


def check_picture(c, work, site):
    args = ["--start", "classic", "--seed", "1", "--lang", "0"]
    native_shot = os.path.join(work, "native-deal.png")
    shot_dir = fresh(work, "shots")
    script = f"wait {DEAL_SECONDS}\nscreenshot {{}}\n"
    native_run(args, script.format(native_shot), fresh(work, "picture-native"))
    with harness.Session(site.dir, shot_dir=shot_dir) as s:
        status, _ = page_run(s, site, args + ["--data-dir", "/tmp/picture"], script.format("/tmp/page-deal.png"))
    page_shot = os.path.join(shot_dir, "page-deal.png")
    c.check("page screenshot taken", status == 0 and os.path.exists(page_shot), f"status {status}")
    if os.path.exists(page_shot) and os.path.exists(native_shot):
        share, detail = differing_share(native_shot, page_shot, SHOT_LEVELS)
        c.check(f"the dealt game looks as natively (at most {SHOT_SHARE:.0%} of pixels differ)", share <= SHOT_SHARE,
                detail)
        print(f"     {detail} ({share:.3%})")


LANGUAGES = 16  # the game's languages, 0 English .. 15 Turkish


def check_languages(c, work, site):
    """The exit popup's question in every language: the labels' sizes (in the dumps) come from
    the fonts and the shaping, so the page must find the same fonts and lay out the same lines;
    the pictures show Korean, Thai and Hindi text drawn as natively."""
    shot_dir = fresh(work, "language-shots")
    same, pictures = [], []
    with harness.Session(site.dir, shot_dir=shot_dir) as s:
        for n in range(LANGUAGES):
            args = ["--start", "mainmenu", "--seed", "1", "--lang", str(n)]
            native_shot = os.path.join(work, f"native-lang{n}.png")
            script = "wait 2\nkey back\nwait 1\ndump\nscreenshot {}\n"
            _, native = native_run(args, script.format(native_shot), fresh(work, f"lang{n}-native"))
            status, page = page_run(s, site, args + ["--data-dir", f"/tmp/lang{n}"], script.format(f"/tmp/lang{n}.png"))
            if status != 0 or native != page:
                same.append(f"language {n}: status {status}, " + first_difference(native, page))
            if n in (1, 11, 14):
                share, detail = differing_share(native_shot, os.path.join(shot_dir, f"lang{n}.png"), SHOT_LEVELS)
                if share > SHOT_SHARE:
                    pictures.append(f"language {n}: {detail}")
    c.check(f"the exit question in all {LANGUAGES} languages: the same streams", not same, "; ".join(same))
    c.check("Korean, Thai and Hindi text looks as natively", not pictures, "; ".join(pictures))


WHOLE_FONTS = os.path.join(ROOT, "build-web", "fonts")  # the native build's fonts, as the font table names them
PAGE_FONTS = os.path.join(ROOT, "build-web", "page-fonts")  # the same cut for the page
PAGE_PICTURES = os.path.join(ROOT, "build-web", "game", "page-assets")
CUT_SIZES = (17, 18, 20, 22, 26, 28, 30, 32, 33)  # the game's label sizes


def game_strings():
    """Every string of the game's texts: its sources' string literals and the text files' lines."""
    import re

    strings = set()
    for top in ("app", "consent", "game", "hud", "menus", "progress", "widgets", "assets"):
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in names:
                if not name.endswith((".cpp", ".h", ".xml", ".plist", ".txt", ".json")):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    text = f.read()
                strings |= set(re.findall(r'"((?:[^"\\\n]|\\.)*)"', text))
                strings |= {line.strip() for line in text.splitlines()}
    return sorted(s for s in strings if s.strip())


def check_cuts(c, work):
    """The page's fonts are cut to the game's characters: every string of the game measures (width,
    height, line skip) and draws (the pixels) with each cut font exactly as with the whole font the
    native build draws it with, through the same SDL_ttf (the native library, built from the same
    sources as the page's)."""
    import ctypes

    ttf = ctypes.CDLL("libSDL2_ttf-2.0.so.0")
    ttf.TTF_Init()
    ttf.TTF_OpenFontIndexDPI.restype = ctypes.c_void_p
    ttf.TTF_OpenFontIndexDPI.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_long, ctypes.c_uint, ctypes.c_uint]
    ttf.TTF_SizeUTF8.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_int),
                                 ctypes.POINTER(ctypes.c_int)]
    ttf.TTF_FontLineSkip.argtypes = [ctypes.c_void_p]
    ttf.TTF_GlyphIsProvided32.argtypes = [ctypes.c_void_p, ctypes.c_uint32]

    class Surface(ctypes.Structure):
        _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int), ("h", ctypes.c_int),
                    ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]

    ttf.TTF_RenderUTF8_Blended.restype = ctypes.POINTER(Surface)
    ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_uint32]
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    sdl.SDL_FreeSurface.argtypes = [ctypes.POINTER(Surface)]
    fonts = {}

    def font(path, index, size):
        key = (path, index, size)
        if key not in fonts:
            fonts[key] = ttf.TTF_OpenFontIndexDPI(path.encode(), size * 4, index, 18, 18)  # as the text engine
        return fonts[key]

    def pixels(f, s):
        surface = ttf.TTF_RenderUTF8_Blended(f, s.encode(), 0xFFFFFFFF)
        if not surface:
            return None
        sf = surface.contents
        data = ctypes.string_at(sf.pixels, sf.pitch * sf.h)
        sdl.SDL_FreeSurface(surface)
        return sf.w, sf.h, data

    pairs = {}
    with open(os.path.join(WHOLE_FONTS, "fonts.txt"), encoding="utf-8") as f1, \
            open(os.path.join(PAGE_FONTS, "fonts.txt"), encoding="utf-8") as f2:
        for a, b in zip(f1.read().splitlines(), f2.read().splitlines()):
            fa, fb = a.split("\t"), b.split("\t")
            if len(fa) == 5 and len(fb) == 5:
                pairs[(os.path.join(WHOLE_FONTS, os.path.basename(fa[3])), int(fa[4]))] = \
                    os.path.join(PAGE_FONTS, os.path.basename(fb[3]))
    strings = game_strings()
    differ, measured, drawn = [], 0, 0
    for (whole, index), cut in sorted(pairs.items()):
        for size in CUT_SIZES:
            a, b = font(whole, index, size), font(cut, 0, size)
            if not a or not b:
                differ.append(f"{cut}: cannot open")
                break
            if ttf.TTF_FontLineSkip(a) != ttf.TTF_FontLineSkip(b):
                differ.append(f"{os.path.basename(cut)} {size}: line skip")
            for s in strings:
                # Only what the font draws: the text engine never picks a font for a string it lacks.
                if not all(ttf.TTF_GlyphIsProvided32(b, ord(ch)) for ch in s if ord(ch) >= 0x20):
                    continue
                wa, ha, wb, hb = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
                ttf.TTF_SizeUTF8(a, s.encode(), ctypes.byref(wa), ctypes.byref(ha))
                ttf.TTF_SizeUTF8(b, s.encode(), ctypes.byref(wb), ctypes.byref(hb))
                measured += 1
                if (wa.value, ha.value) != (wb.value, hb.value) and len(differ) < 10:
                    differ.append(f"{os.path.basename(cut)} {size} {s[:30]!r}: {wa.value}x{ha.value} and "
                                  f"{wb.value}x{hb.value}")
                if size == 20 and len(s) < 80:
                    drawn += 1
                    if pixels(a, s) != pixels(b, s) and len(differ) < 10:
                        differ.append(f"{os.path.basename(cut)} {s[:30]!r}: other pixels")
    print(f"     {len(pairs)} fonts, {measured} strings measured, {drawn} drawn")
    c.check("fonts: the page's cut fonts measure and draw every game string as the whole fonts",
            not differ and measured > 10000 and len(pairs) >= 8, "; ".join(differ))


def check_webp(c, work):
    """The page's pictures: each asset PNG the page's copy stores as WebP decodes to the same RGBA
    bytes as the PNG, every other file is the asset's own bytes, and the copy is smaller."""
    from PIL import Image

    def rgba(path):
        with Image.open(path) as im:
            return im.size, im.convert("RGBA").tobytes()

    webp, same, differ = 0, 0, []
    assets = os.path.join(ROOT, "assets")
    for folder, _, names in os.walk(assets):
        for name in names:
            src = os.path.join(folder, name)
            copy = os.path.join(PAGE_PICTURES, os.path.relpath(src, assets))
            with open(src, "rb") as f1, open(copy, "rb") as f2:
                a, b = f1.read(), f2.read()
            if a == b:
                same += 1
            elif b[:4] == b"RIFF" and b[8:12] == b"WEBP" and name.endswith(".png"):
                webp += 1
                if rgba(src) != rgba(copy):
                    differ.append(name)
            else:
                differ.append(f"{name}: changed")
    size = lambda d: sum(os.path.getsize(os.path.join(f, n)) for f, _, ns in os.walk(d) for n in ns)
    print(f"     {webp} pictures as WebP, {same} files as they are; {size(assets)} bytes -> {size(PAGE_PICTURES)}")
    c.check("pictures: every picture the page stores as WebP has the PNG's pixels, byte for byte",
            webp > 100 and not differ, ", ".join(differ[:10]))


def language_fonts(page_dir):
    """The page's table of the fonts each language's texts are drawn with (index.html)."""
    import re

    with open(os.path.join(page_dir, "index.html")) as f:
        return json.loads(re.search(r"const VARNEL_LANGUAGE_FONTS = (.*);", f.read()).group(1))


def package_files(page_dir, name):
    """The files a data package of the page holds (its loader script's list)."""
    import re

    with open(os.path.join(page_dir, name + ".js"), encoding="utf-8") as f:
        return set(re.findall(r'"filename": ?"([^"]+)"', f.read()))


def language_packages(page_dir):
    import re

    with open(os.path.join(page_dir, "index.html")) as f:
        return json.loads(re.search(r"const VARNEL_LANGUAGE_PACKAGES = (.*);", f.read()).group(1))


def check_packages(c, work, site):
    """Each language's first load holds every picture the game shows it in its own words, as the
    game picks it (the language's own, else the English one), and no English picture the language
    has its own of; a Russian first load fetches no English picture package and no font the first
    screens do not draw with, an English one fetches its pictures; the game's counters, drawn with
    a font fetched when the game opens, look as natively once it came."""
    table = language_packages(PAGE)
    game = package_files(PAGE, "varnel")
    pictures = os.path.join(ROOT, "assets", "language")
    english = sorted(n for n in os.listdir(pictures) if "_0." in n)
    wrong = []
    for n in range(LANGUAGES):
        have = set(game)
        for p in table[str(n)]:
            have |= package_files(PAGE, p)
        for picture in english:
            own = picture.replace("_0.", f"_{n}.")
            shown = own if os.path.exists(os.path.join(pictures, own)) else picture
            if "/assets/language/" + shown not in have:
                wrong.append(f"language {n}: no {shown}")
            if shown != picture and "/assets/language/" + picture in have:
                wrong.append(f"language {n}: also {picture}")
    c.check("pictures: each language's first load has the pictures the game shows it, and none it replaces",
            len(english) >= 10 and not wrong and all(f"/assets/language/{p}" not in game for p in english),
            "; ".join(wrong[:10]))

    fetched = {}
    for n in (0, 5):
        with harness.Session(site.dir, profile=fresh(work, f"packages-{n}-profile")) as s:
            s.watch_network()
            s.open(f"index.html?start=mainmenu&lang={n}&events=-")
            s.wait_for(lambda l: '"type":"MainMenuScene"' in l)
            Player(s).quiet(1.0)
            fetched[n] = sorted(u.split("?")[0].split("/")[-1] for u in s.fetched())
    c.check("pictures: a Russian first load fetches its own pictures and not English's, an English one English's",
            "lang-5.data" in fetched[5] and "lang-0.data" not in fetched[5] and "lang-0.data" in fetched[0] and
            not any(n.startswith("lang-") and n != "lang-0.data" and n.endswith(".data") for n in fetched[0]),
            f"{fetched}")
    fonts = [n for n in fetched[5] if n.endswith(".ttf")]
    c.check("fonts: a Russian first load fetches the main menu's font alone", fonts == ["DejaVuSans.ttf"], f"{fonts}")

    args = ["--start", "classic", "--seed", "1", "--lang", "0"]
    native_shot = os.path.join(work, "native-counters.png")
    native_run(args, f"wait {DEAL_SECONDS}\nscreenshot {native_shot}\n", fresh(work, "counters-native"))
    shots = os.environ.get("VARNEL_SHOTS", work)
    arrived = lambda l: "[info] web: font /fonts/DejaVuSansMono.ttf arrived" in l
    with harness.Session(site.dir, profile=fresh(work, "counters-profile")) as s:
        s.watch_network()
        p = Player(s)
        s.open(f"index.html?{query(args)}&events=-")
        s.wait_for(lambda l: '"type":"VarnelGameScene"' in l)
        start = time.monotonic()
        came = False
        while not came and time.monotonic() < start + 20:
            p.quiet(0.2)
            came = any(arrived(d) for d in s.diagnostics())
        p.quiet(max(1.0, start + DEAL_SECONDS + 1.0 - time.monotonic()))
        page_shot = os.path.join(shots, "page_late_counters.png")
        s.shot(page_shot)
    share, detail = differing_share(native_shot, page_shot, SHOT_LEVELS)
    c.check("fonts: the game's counters fetch their font as the game opens and look as natively once it came",
            came and share <= SHOT_SHARE, f"arrived {came}, {detail}")


def fetched_fonts(s):
    return sorted(u.split("?")[0].split("/")[-1] for u in s.fetched() if "/fonts/" in u)


def check_fonts(c, work, site):
    """The page loads the fonts of the player's language alone: an English first load fetches no
    other language's font. A text whose font is not there yet (the Korean exit question, with the
    page told Korean needs no such font) fetches it and draws as natively once it came; the next
    load finds it in the page's cache with the server gone; a font that cannot be fetched is
    said once and the page plays on."""
    table = language_fonts(PAGE)
    with harness.Session(site.dir, profile=fresh(work, "fonts-en-profile")) as s:
        s.watch_network()
        s.open("index.html?start=mainmenu&lang=0&events=-")
        s.wait_for(lambda l: '"type":"MainMenuScene"' in l)
        Player(s).quiet(1.0)
        got = fetched_fonts(s)
    english = sorted(os.path.basename(f) for f in table["0"])
    c.check("fonts: an English first load fetches English's fonts alone, none of another script",
            got == english and not any(k in n for n in got for k in ("CJK", "Thai", "Devanagari")), f"{got}")

    native_shot = os.path.join(work, "native-ko-exit.png")
    native_run(["--start", "mainmenu", "--seed", "1", "--lang", "1"], f"wait 2\nkey back\nwait 1\nscreenshot {native_shot}\n",
               fresh(work, "fonts-native"))
    late_site = fresh(work, "fonts-site")
    for name in os.listdir(PAGE):
        if name not in ("index.html", "fonts"):
            os.symlink(os.path.join(PAGE, name), os.path.join(late_site, name))
    os.makedirs(os.path.join(late_site, "fonts"))
    for name in os.listdir(os.path.join(PAGE, "fonts")):
        os.symlink(os.path.join(PAGE, "fonts", name), os.path.join(late_site, "fonts", name))
    held = dict(table, **{"1": [f for f in table["1"] if "CJK" not in f]})
    with open(os.path.join(PAGE, "index.html")) as f:
        html = f.read().replace(f"const VARNEL_LANGUAGE_FONTS = {json.dumps(table)};",
                                f"const VARNEL_LANGUAGE_FONTS = {json.dumps(held)};")
    with open(os.path.join(late_site, "index.html"), "w") as f:
        f.write(html)
    c.check("fonts: the test page holds the Korean font back", held["1"] != table["1"] and "VARNEL_LANGUAGE_FONTS = " +
            json.dumps(held) in html)
    shots = os.environ.get("VARNEL_SHOTS", work)
    page = "index.html?start=mainmenu&seed=1&lang=1&events=-"
    arrived = lambda l: "[info] web: font /fonts/NotoSansCJK" in l and "arrived" in l
    with harness.Session(late_site, profile=fresh(work, "fonts-ko-profile")) as s:
        s.watch_network()
        p = Player(s)
        s.open(page)
        s.wait_for(lambda l: '"type":"MainMenuScene"' in l)
        p.quiet(0.5)
        before = fetched_fonts(s)
        s.key("Escape", "Escape", 27)
        came = any(arrived(d) for d in s.diagnostics())
        deadline = time.monotonic() + 20
        while not came and time.monotonic() < deadline:
            p.quiet(0.2)  # the browser side's lines are read with the page's
            came = any(arrived(d) for d in s.diagnostics())
        p.quiet(1.0)
        late_shot = os.path.join(shots, "page_late_font_ko.png")
        s.shot(late_shot)
        after = fetched_fonts(s)
        c.check("fonts: the Korean exit question fetches its font as it needs it", came and
                not any("CJK" in n for n in before) and [n for n in after if n not in before] == ["NotoSansCJK-Regular-1.ttf"],
                f"before {before}, after {after}")
        share, detail = differing_share(native_shot, late_shot, SHOT_LEVELS)
        c.check("fonts: once there the late font draws the question as natively", share <= SHOT_SHARE, detail)
        wait_installed(s)
        s.serve_nothing()
        s.new_tab()
        s.watch_network(offline=True)
        s.open(page)
        s.wait_for(lambda l: '"type":"MainMenuScene"' in l)
        p.quiet(0.5)
        s.key("Escape", "Escape", 27)
        p.quiet(1.5)
        kept_shot = os.path.join(work, "page-kept-font-ko.png")
        s.shot(kept_shot)
        share, detail = differing_share(native_shot, kept_shot, SHOT_LEVELS)
        c.check("fonts: with the network off the next load has the font from the page's cache",
                share <= SHOT_SHARE and any(arrived(d) for d in s.diagnostics()), detail)

    os.remove(os.path.join(late_site, "fonts", "NotoSansCJK-Regular-1.ttf"))
    with harness.Session(late_site, profile=fresh(work, "fonts-gone-profile")) as s:
        p = Player(s)
        s.open(page)
        s.wait_for(lambda l: '"type":"MainMenuScene"' in l)
        p.quiet(0.5)
        s.key("Escape", "Escape", 27)
        asked = hears_host(s, 80)
        p.quiet(1.5)
        said = [d for d in s.diagnostics() if "cannot be fetched" in d]
        c.check("fonts: a font that cannot be fetched is said once and the page plays on",
                asked and len(said) == 1 and "NotoSansCJK" in said[0] and not s.evaluate("document.getElementById"
                "('ended').style.display === 'block'"), f"{said}")


def check_http(c, work):
    """The fetch transport under the engine's HTTP client, against the test's server: what
    libcurl gives natively (tests/unit/services/http_test.cpp) for the same kinds of answer."""
    site = fresh(work, "http-site")
    for name in os.listdir(TEST_PAGES):
        os.symlink(os.path.join(TEST_PAGES, name), os.path.join(site, name))
    with open(os.path.join(site, "ok.txt"), "w") as f:
        f.write("hello")
    cap = 8 * 1024 * 1024
    for name, size in (("exact.bin", cap), ("big.bin", cap + 1)):
        with open(os.path.join(site, name), "wb") as f:
            f.write(b"x" * size)
    with harness.Session(site) as s:
        s.open("http_probe.html")
        answers = {}
        while True:
            line = s.next_line(60)
            if line.startswith("varnel-exit"):
                break
            words = line.split()
            answers[words[1].split("/")[-1] if words[1].startswith("http://127.0.0.1:" + str(s.port)) else words[1]] = \
                words[2:]
    expected = {
        "ok.txt": ["ok", "200", "5"],
        "exact.bin": ["ok", "200", str(cap)],
        "big.bin": ["failed", "200", "0"],  # over the cap: a failure without a body
        "ftp://127.0.0.1/x": ["failed", "0", "0"],
        "http://127.0.0.1:1/closed": ["failed", "0", "0"],
    }
    for what, want in expected.items():
        c.check(f"http through fetch: {what}", answers.get(what) == want, f"{answers.get(what)} instead of {want}")
    missing = answers.get("missing.txt", [])
    c.check("http through fetch: a 404 completes, keeps its body, is no success",
            missing[:2] == ["failed", "404"] and int(missing[2]) > 0, str(missing))
    c.check("http through fetch: nothing answered after a shutdown", "answered" not in answers, str(answers))


class Player:
    """A person at the page: trusted mouse drags at the canvas, paced by the page's own events."""

    def __init__(self, session):
        self.s = session

    def find_canvas(self):
        """Where the page put its canvas (once the game is on it)."""
        rect = self.s.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                                " return [r.left, r.top, r.width, r.height]; })()")
        self.left, self.top, self.width, self.height = rect

    def page_point(self, design):
        return (self.left + design[0] * self.width / DESIGN[0],
                self.top + (DESIGN[1] - design[1]) * self.height / DESIGN[1])

    def sounds(self, file, count, timeout=15, since=None):
        """Reads lines until `count` effects `file` were played (counting from line `since` of
        the lines read so far, if given)."""
        seen = 0 if since is None else sum(f'"file":"{file}"' in l for l in self.s.lines[since:])
        deadline = time.monotonic() + timeout
        while seen < count:
            line = self.s.next_line(max(0.1, deadline - time.monotonic()))
            seen += f'"file":"{file}"' in line
        return seen

    def quiet(self, seconds):
        """Reads lines until none came for this long."""
        while True:
            try:
                self.s.next_line(seconds)
            except harness.PageEnded as e:
                if e.code == 1:
                    return
                raise

    def open_classic(self, page, ask_to_leave=False):
        """Opens the page and its classic game from the main menu; returns the lines from the
        click to the game's scene event (a new deal shows in them as the host message 81).
        `ask_to_leave`: first the back key twice on the main menu, by Escape and by the browser's
        back navigation, each answered No; returns the exit questions seen as well."""
        self.s.open(page)
        self.s.wait_for(lambda l: '"type":"MainMenuScene"' in l)
        self.find_canvas()
        self.quiet(0.5)
        questions = 0
        if ask_to_leave:
            for back in (lambda: self.s.key("Escape", "Escape", 27), lambda: self.s.evaluate("history.back()")):
                back()
                questions += hears_host(self.s, 80)
                self.quiet(0.5)
                self.click(EXIT_NO_BUTTON)
                self.quiet(0.5)
        clicked = len(self.s.lines)
        self.click(CLASSIC_BUTTON)
        self.s.wait_for(lambda l: '"type":"VarnelGameScene"' in l)
        return (self.s.lines[clicked:], questions) if ask_to_leave else self.s.lines[clicked:]

    def click(self, design):
        at = self.page_point(design)
        self.s.mouse("mousePressed", *at)
        time.sleep(0.05)
        self.s.mouse("mouseReleased", *at, buttons=0)

    def move(self, m, finger=False):
        drag = self.s.touch_drag if finger else self.s.drag
        drag(self.page_point(m["from"]), self.page_point(m["to"]))
        # One pick-up, then one card sound a card moved (its own and the automatic ones).
        self.sounds("sound/07.ogg", 1)
        self.sounds("sound/06.ogg", m["count"] + m["auto"])
        # A card's sound comes as it starts moving; the next touch waits until it has landed.
        time.sleep(0.5)


CLASSIC_BUTTON = (138, 382)  # the main menu's Classic button, design units
CLOCK_BOX = (125, 82, 355, 120)  # the HUD's clock on the page
EXIT_NO_BUTTON = (388, 108)  # No on the exit question


def check_player(c, work, site):
    """A new player: the plain page (its seed only makes the game plannable), the main menu's
    Classic button, then the planned game by mouse, a reload halfway."""
    native_deal = os.path.join(work, "native-player-deal.png")
    plan = plan_for(["--seed", PLAN_SEED], work, f"wait 3.5\ntap {CLASSIC_BUTTON[0]} {CLASSIC_BUTTON[1]}\n", native_deal)
    page = f"index.html?seed={PLAN_SEED}&events=-"
    profile = fresh(work, "player-profile")
    half = len(plan) // 2
    with harness.Session(site.dir, profile=profile, isolated=True) as s:
        p = Player(s)
        opening, questions = p.open_classic(page, ask_to_leave=True)
        c.check("player: Escape and the browser's back each ask whether to leave", questions == 2,
                f"{questions} exit questions")
        p.sounds("sound/06.ogg", 52, since=len(s.lines) - len(opening))  # the deal
        p.quiet(0.5)
        c.check("player: the first game is a new deal", new_deals_in(opening) == 1, f"{new_deals_in(opening)} deals")
        dealt = os.path.join(work, "player-deal.png")
        s.shot(dealt)
        share, detail = differing_share(native_deal, dealt, SHOT_LEVELS, box=(0, 230, 480, 700))
        c.check("player: the Classic button deals the planned game", share <= SHOT_SHARE, detail)
        for m in plan[:half]:
            p.move(m)
        p.quiet(1.0)  # the last move is saved and stored
        before = os.path.join(work, "before-reload.png")
        s.shot(before)
        # The browser's reload (the same address again), then Classic as before.
        opening = p.open_classic(page)
        p.quiet(1.5)
        after = os.path.join(work, "after-reload.png")
        s.shot(after)
        c.check("player: a reload resumes the game (no new deal)", new_deals_in(opening) == 0,
                f"{new_deals_in(opening)} new deals")
        share, detail = differing_share(before, after, SHOT_LEVELS, box=(0, 230, 480, 700))
        c.check("player: after the reload the board is as it was", share <= SHOT_SHARE, detail)
        check_pause(c, work, s, p, after)
        # A few moves with a finger, as on a phone's browser; the rest with the mouse again.
        for i, m in enumerate(plan[half:]):
            p.move(m, finger=i < 3)
        won = s.wait_for(lambda l: '"method":"doJniMessageInt"' in l and '"args":[106,' in l, timeout=20)
        c.check("player: the game is won with the mouse and a finger (the win reaches the host)", '"args":[106,1' in won, won)
        p.quiet(1.0)
        s.shot(os.path.join(work, "won.png"))
        # Escape is the back key: the page passes it to the game.
        s.key("Escape", "Escape", 27)
        p.quiet(0.5)
        c.check("player: no page errors", not any("[error]" in d for d in s.diagnostics()), str(s.diagnostics()[-3:]))


AWARDS_BUTTON = (342, 220)  # the main menu's buttons, design units
SHARE_BUTTON = (173, 33)
SOCIAL_BUTTON = (307, 33)
MORE_BUTTON = (240, 132)
SERVICE_CLOSE = (464, 736)  # the close button of the games-service screens

# Stand-ins for the browser's clipboard, share sheet and new tabs that record what the page hands
# them (headless Chromium has no share sheet, and its clipboard needs a permission).
RECORD_OUTLETS = """(() => {
  window.__copied = []; window.__shared = []; window.__opened = [];
  navigator.clipboard.writeText = t => { window.__copied.push(t); return Promise.resolve(); };
  window.open = (u, target, features) => { window.__opened.push([u, target, features]); return null; };
  return true; })()"""
SHARE_SHEET = """(() => { navigator.share = d => { window.__shared.push(d.text); return Promise.resolve(); };
  return true; })()"""


def check_services(c, work, site):
    """A person at the plain page: Awards opens the achievements screen, share copies the text and
    says so (the share sheet takes it where there is one), the social button opens a new tab with
    the address of the settings only, and More Games without the catalogue says so once."""
    shots = os.environ.get("VARNEL_SHOTS", work)
    with harness.Session(site.dir, profile=fresh(work, "services-profile"), isolated=True) as s:
        p = Player(s)
        s.open("index.html?events=-&country=US")
        s.wait_for(lambda l: '"type":"MainMenuScene"' in l)
        p.find_canvas()
        p.quiet(0.5)
        s.evaluate(RECORD_OUTLETS)
        p.click(AWARDS_BUTTON)
        s.wait_for(lambda l: '"type":"AchievementsLayer"' in l)
        p.quiet(0.5)
        s.shot(os.path.join(shots, "page_awards.png"))
        p.click(SERVICE_CLOSE)
        s.wait_for(lambda l: '"type":"MainMenuScene"' in l)
        p.quiet(0.5)
        c.check("services: Awards opens the achievements screen and its close button the menu", True)

        p.click(SHARE_BUTTON)
        copied = s.wait_for(lambda l: '"ev":"clipboard"' in l)
        p.quiet(0.3)
        s.shot(os.path.join(shots, "page_share.png"))
        texts = s.evaluate("window.__copied")
        c.check("services: share puts the game and its link in the clipboard",
                texts == ["Varnel https://www.halvorn.example/varnel/"] and "Varnel" in copied, f"{texts} {copied}")
        s.evaluate(SHARE_SHEET)
        p.quiet(2.0)  # the strip is gone
        p.click(SHARE_BUTTON)
        s.wait_for(lambda l: '"ev":"share"' in l)
        c.check("services: a browser's share sheet takes the text instead",
                s.evaluate("window.__shared.length") == 1 and len(s.evaluate("window.__copied")) == 1)

        p.click(SOCIAL_BUTTON)
        link = s.wait_for(lambda l: '"ev":"link"' in l)
        p.quiet(0.3)
        s.shot(os.path.join(shots, "page_link.png"))
        opened = s.evaluate("window.__opened")
        # The social button shows the video page and the social page by turns.
        social = ("https://www.youtube.com/@halvorn.example", "https://www.facebook.com/halvorn.example")
        c.check("services: the social button opens its setting's address in a new tab without an opener",
                len(opened) == 1 and opened[0][0] in social and opened[0][1:] == ["_blank", "noopener"]
                and f'"url":"{opened[0][0]}"' in link, f"{opened} {link}")

        p.quiet(2.0)
        p.click(MORE_BUTTON)
        p.click(MORE_BUTTON)
        hears_host(s, 101)
        p.quiet(0.3)
        s.shot(os.path.join(shots, "page_more.png"))
        c.check("services: More Games opens nothing while the catalogue cannot be reached",
                len(s.evaluate("window.__opened")) == 1)
        c.check("services: no page errors", not any("[error]" in d for d in s.diagnostics()), str(s.diagnostics()[-3:]))
READER_LANG = "7"  # German: the words follow the player's language
# A column's last card as dealt (seven cards in columns 1-4, six in 5-8, 30 units apart) dropped
# below the board, in a column the first planned move leaves alone: it cannot be moved there.
def warning_drag(first_move):
    xs = [first_move["from"][0], first_move["to"][0]]
    for c in range(8):
        x = 30 + 60 * c
        if all(abs(x - v) > 30 for v in xs):
            return ((x, 501 - 30 * (6 if c < 4 else 5)), (240, 250))
    return ((150, 321), (240, 250))




def live_region(s):
    """The page's live region: its attributes and its lines with their languages."""
    return s.evaluate("(() => { const r = document.getElementById('say'); const c = document.getElementById('canvas');"
                      " return {live: r && r.getAttribute('aria-live'), role: c.getAttribute('role'),"
                      " label: c.getAttribute('aria-label'),"
                      " lines: r ? Array.from(r.children).map(e => [e.textContent, e.lang]) : []}; })()")


def said(lines):
    return [json.loads(l)["text"] for l in lines if '"ev":"say"' in l]


def check_reader(c, work, site, plan):
    """A screen reader's view of a game played by mouse: after the first move, a warning and the
    win the live region holds what the game said, in the player's language, as the stream says it."""
    page = f"index.html?seed={PLAN_SEED}&lang={READER_LANG}&events=-"
    with harness.Session(site.dir, profile=fresh(work, "reader-profile"), isolated=True) as s:
        p = Player(s)
        opening = p.open_classic(page)
        p.sounds("sound/06.ogg", 52, since=len(s.lines) - len(opening))  # the deal
        p.quiet(0.5)
        r = live_region(s)
        c.check("reader: the canvas is a named application, the region is polite",
                r["role"] == "application" and r["label"] == "Varnel, a patience card game" and r["live"] == "polite",
                str(r))
        c.check("reader: each screen is said as it opens",
                r["lines"] == [["Varnel", "de"], ["Hauptmenü", "de"], ["Klassisches Spiel", "de"]], str(r["lines"]))
        # After each step the region ends with what the stream said in that step.
        checkpoints = []

        def step_said(before):
            return said(s.lines[before:])

        before = len(s.lines)
        p.move(plan[0])
        p.quiet(0.5)
        checkpoints.append(("the first move", step_said(before), live_region(s)["lines"]))
        before = len(s.lines)
        drag_from, drag_to = warning_drag(plan[0])
        s.drag(p.page_point(drag_from), p.page_point(drag_to))
        s.wait_for(lambda l: '"ev":"say"' in l)
        p.quiet(0.5)
        checkpoints.append(("a warning", step_said(before), live_region(s)["lines"]))
        c.check("reader: the warning is said", step_said(before) == ["Das kann nicht bewegt werden."], str(step_said(before)))
        before = len(s.lines)
        for m in plan[1:]:
            p.move(m)
        s.wait_for(lambda l: '"method":"doJniMessageInt"' in l and '"args":[106,' in l, timeout=20)
        p.quiet(1.0)
        lines = live_region(s)["lines"]
        checkpoints.append(("the win", step_said(before)[-8:], lines))
        c.check("reader: the win is said last", bool(lines) and lines[-1][0].startswith("Gewonnen! Zeit "), str(lines[-1:]))
        spoken = said(s.lines)
        with open(os.path.join(work, "reader-lines.txt"), "w") as f:
            f.write("\n".join(spoken) + "\n")
        for name, expected, region in checkpoints:
            c.check(f"reader: after {name} the region ends with its words",
                    bool(expected) and region[-len(expected[-8:]):] == [[t, "de"] for t in expected[-8:]],
                    f"{region[-8:]} / {expected[-8:]}")
        # The region keeps the last lines the stream's say events have, in order.
        c.check("reader: the region's lines are the stream's last words",
                [t for t, _ in lines] == spoken[-len(lines):] and len(lines) == 8, f"{lines} / {spoken[-8:]}")
        c.check("reader: no page errors", not any("[error]" in d for d in s.diagnostics()), str(s.diagnostics()[-3:]))
# The page's key events for the driver's key words.
PAGE_KEYS = {"up": ("ArrowUp", "ArrowUp", 38), "down": ("ArrowDown", "ArrowDown", 40),
             "left": ("ArrowLeft", "ArrowLeft", 37), "right": ("ArrowRight", "ArrowRight", 39),
             "enter": ("Enter", "Enter", 13), "space": (" ", "Space", 32), "tab": ("Tab", "Tab", 9)}
for digit in range(10):
    PAGE_KEYS[str(digit)] = (str(digit), f"Digit{digit}", 48 + digit)


def check_keys(c, work, site, plan):
    """The planned classic game with keys only: no pointer event reaches the page."""
    page = f"index.html?start=classic&seed={PLAN_SEED}&events=-"
    with harness.Session(site.dir, profile=fresh(work, "keys-profile"), isolated=True) as s:
        p = Player(s)
        s.open(page)
        s.wait_for(lambda l: '"type":"VarnelGameScene"' in l)
        p.sounds("sound/06.ogg", 52, since=0)  # the deal (it may start before the scene's line)
        p.quiet(0.5)
        c.check("keys: every move has its keys", all(m.get("keys") for m in plan), "")
        for m in plan:
            since = len(s.lines)
            for word in m["keys"]:
                s.key(*PAGE_KEYS[word])
            p.sounds("sound/07.ogg", 1, since=since)
            p.sounds("sound/06.ogg", m["count"] + m["auto"], since=since)
            time.sleep(0.5)
        won = s.wait_for(lambda l: '"method":"doJniMessageInt"' in l and '"args":[106,' in l, timeout=20)
        c.check("keys: a classic game is won with keys only (the win reaches the host)", '"args":[106,1' in won, won)
        p.quiet(1.0)
        s.shot(os.path.join(work, "keys-won.png"))
        c.check("keys: no page errors", not any("[error]" in d for d in s.diagnostics()), str(s.diagnostics()[-3:]))


# The main menu's options, and in the options popup the deal of the day; the classic result's
# statistics button (design units).
OPTIONS_TAP = "tap 432 698"
DAILY_TAP = "tap 84 254"
RESULT_STATISTICS_TAP = "tap 58 600"


def check_statistics(c, work, site):
    """The deal of the day won on two days in a row in the page, as natively: the same deals, and
    the statistics screen over the second result, daily streak two, drawn as natively."""
    opening = f"wait 1\n{OPTIONS_TAP}\nwait 0.5\n{DAILY_TAP}\n"
    shot_dir = fresh(work, "statistics-shots")
    native_data = fresh(work, "statistics-native")
    native_shot = os.path.join(work, "native-statistics.png")
    # The page's own writable directory, kept in the profile's storage from one day to the next.
    profile = fresh(work, "statistics-profile")
    with harness.Session(site.dir, profile=profile, shot_dir=shot_dir) as s:
        for day in ("2027-01-02", "2027-01-03"):
            args = ["--start", "mainmenu", "--seed", "1", "--now", f"{day}T10:00:00", "--lang", "1", "--country", "US"]
            plan = plan_for(args, work, before_deal=opening)
            last = day == "2027-01-03"
            script = opening + f"wait {DEAL_SECONDS}\n"
            script += "".join(f"{drag_line(m)}\nwait {settle_seconds(m)}\n" for m in plan)
            script += "wait 5\n" + (f"{RESULT_STATISTICS_TAP}\nwait 0.5\ndump\nscreenshot {{}}\n" if last else "")
            code, native = native_run(args, script.format(native_shot), native_data)
            status, page = page_run(s, site, args, script.format("/tmp/page-statistics.png"))
            c.check(f"the deal of the day of {day} is won in the page", status == 0 and code == 0 and plan,
                    f"status {status}, native {code}, {len(plan)} moves")
            c.check(f"the page's events on {day} are the native ones", page == native, first_difference(native, page))
    shown = [json.loads(l) for l in page if '"ev":"dump"' in l]
    texts = []

    def walk(r):
        if r.get("type") == "Label":
            texts.append(r.get("text", ""))
        for k in r.get("children", []):
            walk(k)

    if shown:
        walk(shown[-1]["root"])
    c.check("the statistics screen shows a daily streak of two", "일일 연속" in texts
            and texts[texts.index("일일 연속") + 1:texts.index("일일 연속") + 2] == ["2"], str(texts[:24]))
    page_shot = os.path.join(shot_dir, "page-statistics.png")
    if os.path.exists(page_shot) and os.path.exists(native_shot):
        share, detail = differing_share(native_shot, page_shot, SHOT_LEVELS)
        c.check(f"the statistics screen looks as natively (at most {SHOT_SHARE:.0%} of pixels differ)",
                share <= SHOT_SHARE, detail)
        print(f"     {detail} ({share:.3%})")
    else:
        c.check("the statistics screen's screenshots are taken", False, f"{page_shot}, {native_shot}")
def installed(s):
    """The service worker's cache of this build once the worker is ready: its kept addresses."""
    return s.evaluate("navigator.serviceWorker.ready.then(() => caches.open('varnel-' + VARNEL_BUILD))"
                      ".then(c => c.keys()).then(k => k.map(r => r.url.split('/').pop()))") or []


def wait_installed(s, timeout=60):
    """The kept addresses once the game's three files are among them (each is kept as it finishes
    arriving, the code and the data in either order)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        kept = installed(s)
        if all(any(k.startswith(f"varnel.{x}?v=") for k in kept) for x in ("js", "wasm", "data")):
            return kept
        time.sleep(0.5)
    return installed(s)


def check_offline(c, work, site, plan):
    """Installable and offline: the manifest and its icons; the service worker keeps the page's
    files, so that a second load with the network off (the server gone, Chromium offline) opens
    the game and plays it with a finger."""
    from PIL import Image

    with open(os.path.join(PAGE, "manifest.webmanifest")) as f:
        manifest = json.load(f)
    sizes = sorted(Image.open(os.path.join(PAGE, i["src"])).size for i in manifest.get("icons", []))
    c.check("offline: the manifest names the game, its standalone display, a theme colour and 192 and 512 icons",
            manifest.get("name") == "Varnel" and manifest.get("display") == "standalone"
            and manifest.get("theme_color", "").startswith("#") and sizes == [(192, 192), (512, 512)],
            f"{manifest}, icons {sizes}")
    page = f"index.html?start=classic&seed={PLAN_SEED}&events=-"
    with harness.Session(site.dir, profile=fresh(work, "offline-profile")) as s:
        p = Player(s)
        s.open(page)
        s.wait_for(lambda l: '"type":"VarnelGameScene"' in l)
        kept = wait_installed(s)
        c.check("offline: the service worker keeps the page's files",
                {"index.html", "manifest.webmanifest"} <= set(kept) and sum(k.startswith("varnel.") for k in kept) == 3,
                str(kept))
        s.serve_nothing()
        s.new_tab()
        s.watch_network(offline=True)
        s.open(page)
        try:
            opening = s.wait_for(lambda l: '"type":"VarnelGameScene"' in l, timeout=60)
            p.find_canvas()
            p.quiet(4.0)  # the deal
            for m in plan[:3]:
                p.move(m, finger=True)
            played = True
        except harness.PageEnded as e:
            opening, played = "", f"{e}"
        c.check("offline: the second load opens the game and plays with the network off", opening and played is True,
                str(played))


def page_build(s):
    return s.evaluate("typeof VARNEL_BUILD == 'string' ? VARNEL_BUILD : ''")


def check_update(c, work, plan):
    """A new build of the page replaces the old one's files: version 1 is played and kept by
    the service worker, version 2 is put in its place, and the next load runs version 2 (its
    build, its cache alone) and resumes the saved game."""
    site = fresh(work, "update-site")
    for name in ("varnel.js", "varnel.wasm", "varnel.data"):
        shutil.copy(os.path.join(PAGE, name), site)
    sh(["/usr/bin/python3", os.path.join(ROOT, "scripts", "web", "page_files.py"), ROOT, site], stdout=subprocess.DEVNULL)
    args = ["--start", "classic", "--seed", PLAN_SEED]
    first = f"wait {DEAL_SECONDS}\n" + "".join(f"{drag_line(m)}\nwait {settle_seconds(m)}\n" for m in plan[:4])
    with harness.Session(site, profile=fresh(work, "update-profile")) as s:
        scripts = Site.__new__(Site)
        scripts.dir, scripts.scripts = site, 0
        status1, _ = page_run(s, scripts, args, first)
        v1 = page_build(s)
        wait_installed(s)
        with open(os.path.join(site, "varnel.js"), "a") as f:
            f.write("\n// the next build\n")
        sh(["/usr/bin/python3", os.path.join(ROOT, "scripts", "web", "page_files.py"), ROOT, site],
           stdout=subprocess.DEVNULL)
        s.new_tab()
        status2, page2 = page_run(s, scripts, args, f"wait {DEAL_SECONDS}\ndump\n")
        v2 = page_build(s)
        kept = wait_installed(s)
        deadline = time.monotonic() + 30  # the old cache goes when the new worker takes over
        while True:
            caches = s.evaluate("caches.keys()")
            if len(caches) == 1 or time.monotonic() > deadline:
                break
            time.sleep(0.5)
    c.check("update: both builds run", status1 == 0 and status2 == 0 and v1 and v2 and v1 != v2,
            f"status {status1}, {status2}; builds {v1}, {v2}")
    c.check("update: the next load runs version 2 and resumes the saved game", new_deals_in(page2) == 0,
            f"{new_deals_in(page2)} new deals")
    c.check("update: only version 2's files are kept", caches == [f"varnel-{v2}"] and
            f"varnel.js?v={v2}" in kept, f"caches {caches}, kept {kept}")


CLOSES = 50
CLOSE_SEED = "4"  # a deal whose plan has more than CLOSES moves
SAVE_FILE = "SaveNowGame.plist"
# The saved game in the page's files as [text, modification time in ms] (["", 0] when none).
READ_SAVE = ("(() => { for (const d of FS.readdir('%s')) { const p = '%s/' + d + '/%s';"
             " if (d[0] != '.' && FS.analyzePath(p).exists)"
             " return [FS.readFile(p, {encoding: 'utf8'}), FS.stat(p).mtime.getTime()]; }"
             " return ['', 0]; })()" % (STORAGE_ROOT, STORAGE_ROOT, SAVE_FILE))


def undo_records(save):
    """How many undo records a saved game holds (each move adds one): for the report."""
    found = re.search(r"<key>undocount</key>\s*<string>(\d+)</string>", save or "")
    return int(found.group(1)) if found else "no"


def reduced_motion(s):
    """The player's system asks for reduced motion: the game's motion starts on fast, so a
    resumed game is dealt in half the time."""
    s.browser.send("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]},
                   session=s.session)


def dealt(s, since, timeout=30):
    """Waits until the game is dealt and takes touches: the deal's end saves the game again (a
    new modification time, `since` being the one read at the scene's start), then every line
    the page logged until now is read, so that the deal's card sounds are not a move's.
    Returns the save the deal's end wrote."""
    deadline = time.monotonic() + timeout
    while True:
        save, stamp = s.evaluate(READ_SAVE)
        if stamp != since:
            break
        if time.monotonic() > deadline:
            raise harness.PageEnded(1, "the deal did not end")
        time.sleep(0.05)
    time.sleep(0.15)  # the last card lands (0.1 s at fast motion)
    s.evaluate("console.log('close: dealt')")
    s.wait_for(lambda l: l == "close: dealt", timeout=timeout)
    return save


def make_move(s, p, m, tries=5, timeout=10):
    """Drags a planned move and reads its lines: the card's pick-up sound, then the move and
    each home move it sets off said (one say line each) with a card sound per card. A drag
    that nothing picked up (the deal's last card still landing) is made again. Returns when the
    move's last line came, and how many drags it took."""
    for drags in range(1, tries + 1):
        s.drag(p.page_point(m["from"]), p.page_point(m["to"]))
        try:
            s.wait_for(lambda l: '"file":"sound/07.ogg"' in l, timeout=2)
            break
        except harness.PageEnded as e:
            if e.code != 1:
                raise
    else:
        raise harness.PageEnded(1, f"{tries} drags picked nothing up")
    says = sounds = 0
    deadline = time.monotonic() + timeout
    while says < 1 + m["auto"] or sounds < m["count"] + m["auto"]:
        line = s.next_line(max(0.1, deadline - time.monotonic()))
        says += '"ev":"say"' in line
        sounds += '"file":"sound/06.ogg"' in line
    return time.monotonic(), drags


def check_close(c, work, site):
    """Safe to close: the tab is closed 50 ms after a move (the move said and its cards' sounds
    played, its save in the page's files), again and again; each next load reads that very save
    back from the browser's storage and resumes the game with the move made (the next planned
    move can be made)."""
    plan = plan_for(["--start", "classic", "--seed", CLOSE_SEED], work)
    page = f"index.html?start=classic&seed={CLOSE_SEED}&events=-"
    lost, delays, n, again = [], [], min(CLOSES, len(plan)), 0
    kept = None  # the save the page held when its tab was closed
    last = n  # the load after the last close only reads the save back
    lines = os.path.join(work, "close-lines.txt")
    with harness.Session(site.dir, profile=fresh(work, "close-profile")) as s:
        p = Player(s)
        for i in range(n + 1):
            opened = len(s.lines)
            reduced_motion(s)
            s.open(page)
            step = "the load did not come to a dealt game"
            try:
                s.wait_for(lambda l: '"type":"VarnelGameScene"' in l, timeout=60)
                loaded, stamp = s.evaluate(READ_SAVE)
                if kept is not None and loaded != kept:
                    lost.append(f"{i - 1} (the next load read a save of {undo_records(loaded)} undo records, "
                                f"the closed tab held {undo_records(kept)})")
                at_rest = dealt(s, stamp)
                if i and new_deals_in(s.lines[opened:]):
                    lost.append(f"{i - 1} (a new deal)")
                if lost or i == last:
                    break
                step = "the move could not be made"
                p.find_canvas()
                moved, drags = make_move(s, p, plan[i])
                again += drags - 1
                kept = s.evaluate(READ_SAVE)[0]
                if kept == at_rest:
                    lost.append(f"{i} (the move was made but not written)")
                    break
            except harness.PageEnded as e:
                lost.append(f"{i} ({step}: {e.why})")
                s.shot(os.path.join(work, "close-lost.png"))
                break
            time.sleep(max(0.0, moved + 0.05 - time.monotonic()))
            delays.append(time.monotonic() - moved)
            s.new_tab()
        if lost:
            with open(lines, "w") as f:
                f.write("\n".join(s.lines[opened:]))
    delays.sort()
    median = f"{delays[len(delays) // 2] * 1000:.0f} ms" if delays else "-"
    print(f"close: {len(delays)} closes, the median {median} after the move's last line; {again} drags made again",
          flush=True)
    c.check(f"close: the tab closed 50 ms after each of {n} moves, each next load has the move (0 lost)",
            not lost and len(delays) == CLOSES, f"lost at moves {lost} of {n} (the page's lines: {lines})")


def prepare(no_build):
    try:
        sh(["bash", os.path.join(ROOT, "scripts", "web", "deps.sh")], stdout=subprocess.DEVNULL)
    except subprocess.CalledProcessError:
        return "emscripten or chromium could not be installed"
    if not harness.find_chromium(None):
        return "no chromium on PATH"
    if not no_build:
        sh(["bash", os.path.join(ROOT, "scripts", "build.sh")], stdout=subprocess.DEVNULL)
        sh(["bash", os.path.join(ROOT, "scripts", "web", "build.sh")], stdout=subprocess.DEVNULL)
    return ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--keep", help="folder for the runs, profiles and screenshots")
    ap.add_argument("--no-build", action="store_true", help="use the built page and program as they are")
    ap.add_argument("--only", help="one check group: streams, resume, driver, leftovers, picture, languages, http, player, "
                    "services, reader, keys, statistics, offline, update, close, cuts, webp, fonts, packages")
    opts = ap.parse_args()
    why = prepare(opts.no_build)
    if why:
        # CI must not pass with the page untested; a developer's machine may go without it.
        if os.environ.get("CI") == "true":
            print(f"web page test: cannot run under CI, {why}")
            print("0 passed, 1 failed")
            return 1
        print(f"web page test: skipped, {why}")
        print("0 passed, 0 failed, 1 skipped")
        return 0
    work = opts.keep or tempfile.mkdtemp(prefix="web-page-")
    os.makedirs(work, exist_ok=True)
    c = Checks()
    site = Site(work)
    plan = plan_for(["--start", "classic", "--seed", PLAN_SEED], work)
    c.check("the test game is planned", len(plan) > 20, f"{len(plan)} moves")
    groups = {
        "streams": lambda: check_streams(c, work, site, plan),
        "resume": lambda: check_resume(c, work, site, plan),
        "driver": lambda: check_driver(c, work, site),
        "leftovers": lambda: check_leftovers(c, work, site),
        "picture": lambda: check_picture(c, work, site),
        "languages": lambda: check_languages(c, work, site),
        "http": lambda: check_http(c, work),
        "cuts": lambda: check_cuts(c, work),
        "webp": lambda: check_webp(c, work),
        "fonts": lambda: check_fonts(c, work, site),
        "packages": lambda: check_packages(c, work, site),
        "player": lambda: check_player(c, work, site),
        "services": lambda: check_services(c, work, site),
        "reader": lambda: check_reader(c, work, site, plan),
        "keys": lambda: check_keys(c, work, site, plan),
        "statistics": lambda: check_statistics(c, work, site),
        "offline": lambda: check_offline(c, work, site, plan),
        "update": lambda: check_update(c, work, plan),
        "close": lambda: check_close(c, work, site),
    }
    for name, run in groups.items():
        if opts.only and name != opts.only:
            continue
        try:
            run()
        except (harness.PageEnded, RuntimeError, OSError, subprocess.SubprocessError) as e:
            c.check(f"{name}: ran to its end", False, str(e))
    passed = sum(c.results)
    print(f"{passed} passed, {len(c.results) - passed} failed")
    if not opts.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if passed == len(c.results) else 1


if __name__ == "__main__":
    sys.exit(main())
