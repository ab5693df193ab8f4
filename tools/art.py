"""Shared drawing helpers of the picture generators.

Everything is drawn at SS times the final size and reduced with LANCZOS, which gives
anti-aliased edges without relying on the drawing library's own smoothing. Files are
written without metadata so that a rebuild gives identical bytes.
"""
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
NOTO = "/usr/share/fonts/truetype/noto/"
NOTO_CJK = "/usr/share/fonts/opentype/noto/"
FONT_FILES = {
    "sans": DEJAVU + "DejaVuSans.ttf",
    "bold": DEJAVU + "DejaVuSans-Bold.ttf",
    "cond": DEJAVU + "DejaVuSansCondensed-Bold.ttf",
    "serif": DEJAVU + "DejaVuSerif-Bold.ttf",
    "cjk": NOTO_CJK + "NotoSansCJK-Bold.ttc",
    "cjk_regular": NOTO_CJK + "NotoSansCJK-Regular.ttc",
    "thai": NOTO + "NotoSansThai-Bold.ttf",
    "devanagari": NOTO + "NotoSansDevanagari-Bold.ttf",
}
FONT_PACKAGES = {"sans": "fonts-dejavu-core", "bold": "fonts-dejavu-core", "cond": "fonts-dejavu-core",
                 "serif": "fonts-dejavu-core", "cjk": "fonts-noto-cjk", "cjk_regular": "fonts-noto-cjk",
                 "thai": "fonts-noto-core", "devanagari": "fonts-noto-core"}
# Language numbers of the word tables: 0 English, 1 Korean, 2 Japanese, 3 Chinese (traditional),
# 4 Spanish, 5 Russian, 6 Portuguese, 7 German, 8 French, 9 Chinese (simplified), 10 Italian,
# 11 Thai, 12 Indonesian, 13 Vietnamese, 14 Hindi, 15 Turkish.
LANGUAGES = 16
# Face index inside the CJK collection by language number: each script its own glyph shapes.
CJK_INDEX = {1: 1, 2: 0, 9: 2, 3: 3}
# Caption font by language; Latin, Cyrillic and Vietnamese use DejaVu Sans Bold.
CAPTION_KIND = {1: "cjk", 2: "cjk", 3: "cjk", 9: "cjk", 11: "thai", 14: "devanagari"}
# Scripts with capital letters: their button captions are written in capitals.
CASED = frozenset(lang for lang in range(LANGUAGES) if lang not in CAPTION_KIND)


def caps(text, lang):
    """A caption in capitals where the script has them (Turkish dotted i kept)."""
    if lang not in CASED:
        return text
    if lang == 15:
        text = text.replace("i", "\u0130")
    return text.upper()

# Palette: felt table, flat cards, warm buttons.
FELT = (24, 102, 58)
FELT_DARK = (12, 62, 34)
FELT_LIGHT = (40, 132, 76)
CARD_FACE = (252, 251, 246)
CARD_EDGE = (150, 154, 160)
SUIT_BLACK = (28, 30, 36)
SUIT_RED = (206, 30, 44)
GOLD = (246, 190, 60)
GOLD_DARK = (196, 128, 24)
CREAM = (253, 247, 232)
PANEL_RIM = (176, 128, 64)
WHITE = (255, 255, 255)
BLUE = (52, 136, 214)
BLUE_DARK = (28, 84, 150)
GREEN = (70, 168, 78)
GREEN_DARK = (36, 112, 48)
RED = (218, 70, 60)
RED_DARK = (150, 36, 30)
GREY = (150, 150, 150)
GREY_DARK = (96, 96, 96)
BUTTONS = {
    "gold": (GOLD, GOLD_DARK),
    "blue": (BLUE, BLUE_DARK),
    "green": (GREEN, GREEN_DARK),
    "red": (RED, RED_DARK),
    "grey": ((170, 170, 170), (110, 110, 110)),
    "purple": ((150, 96, 200), (96, 56, 140)),
}


def check_fonts():
    missing = [(name, path) for name, path in FONT_FILES.items() if not os.path.exists(path)]
    for name, path in missing:
        print("missing font %s; install the Debian package %s" % (path, FONT_PACKAGES[name]))
    return not missing


_font_cache = {}


def font(kind, size_px, lang=0):
    """A font at final pixel size size_px (already multiplied by SS inside)."""
    if kind == "caption":
        kind = CAPTION_KIND.get(lang, "bold")
    index = CJK_INDEX.get(lang, 0) if kind.startswith("cjk") else 0
    key = (kind, int(size_px * SS), index)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_FILES[kind], int(size_px * SS), index=index)
    return _font_cache[key]


class Canvas:
    """An RGBA picture drawn at SS times its final size; coordinates are final pixels."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), fill)

    # -- geometry in final pixels --------------------------------------------------
    @staticmethod
    def s(v):
        return v * SS

    def box(self, x0, y0, x1, y1):
        return [x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1]

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def paste(self, layer):
        self.img = Image.alpha_composite(self.img, layer)

    # -- shapes -------------------------------------------------------------------
    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0):
        lay = self.layer()
        d = ImageDraw.Draw(lay)
        d.rounded_rectangle(self.box(x0, y0, x1, y1), radius=r * SS, fill=fill,
                            outline=outline, width=int(width * SS))
        self.paste(lay)

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0):
        lay = self.layer()
        ImageDraw.Draw(lay).ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                                    width=int(width * SS))
        self.paste(lay)

    def polygon(self, pts, fill=None, outline=None, width=0):
        lay = self.layer()
        d = ImageDraw.Draw(lay)
        d.polygon([(x * SS, y * SS) for x, y in pts], fill=fill)
        if outline and width:
            d.line([(x * SS, y * SS) for x, y in pts + pts[:1]], fill=outline, width=int(width * SS),
                   joint="curve")
        self.paste(lay)

    def line(self, pts, fill, width):
        lay = self.layer()
        ImageDraw.Draw(lay).line([(x * SS, y * SS) for x, y in pts], fill=fill, width=int(width * SS),
                                 joint="curve")
        self.paste(lay)

    def shadow(self, draw_fn, offset=(0, 2), blur=3, alpha=110):
        """Soft shadow of whatever draw_fn draws (given a Canvas), under the current picture."""
        tmp = Canvas(self.w, self.h)
        draw_fn(tmp)
        a = tmp.img.getchannel("A").point(lambda v: v * alpha // 255)
        sh = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        sh.putalpha(a)
        sh = sh.filter(ImageFilter.GaussianBlur(blur * SS))
        moved = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        moved.paste(sh, (int(offset[0] * SS), int(offset[1] * SS)))
        self.img = Image.alpha_composite(self.img, moved)

    def gradient_rrect(self, x0, y0, x1, y1, r, top, bottom):
        """Rounded rectangle filled with a vertical gradient."""
        mask = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle(self.box(x0, y0, x1, y1), radius=r * SS, fill=255)
        grad = vertical_gradient(self.img.size, top, bottom, y0 * SS, y1 * SS)
        lay = self.layer()
        lay.paste(grad, (0, 0), mask)
        self.paste(lay)

    # -- text ---------------------------------------------------------------------
    def text(self, x, y, s, size, fill=WHITE, kind="bold", lang=0, stroke=0, stroke_fill=None,
             anchor="mm", max_w=None, max_h=None, spacing=0):
        """Text centred (anchor) at (x, y), shrunk until it fits max_w and max_h."""
        while True:
            f = font(kind, size, lang)
            l, t, r, b = f.getbbox(s, anchor=anchor, stroke_width=int(stroke * SS))
            wide = max_w is not None and (r - l) > max_w * SS
            tall = max_h is not None and (b - t) > max_h * SS
            if not (wide or tall) or size <= 6:
                break
            size -= 0.5
        lay = self.layer()
        d = ImageDraw.Draw(lay)
        d.text((x * SS, y * SS), s, font=f, fill=fill, anchor=anchor,
               stroke_width=int(stroke * SS), stroke_fill=stroke_fill)
        self.paste(lay)
        return size

    def text_shadowed(self, x, y, s, size, fill=WHITE, kind="bold", lang=0, stroke=0, stroke_fill=None,
                      max_w=None, max_h=None, shadow_alpha=120):
        used = [size]

        def draw(c):
            used[0] = c.text(x, y, s, size, fill=(0, 0, 0, 255), kind=kind, lang=lang, stroke=stroke,
                             stroke_fill=(0, 0, 0, 255), max_w=max_w, max_h=max_h)
        self.shadow(draw, offset=(0, 1.5), blur=1.2, alpha=shadow_alpha)
        self.text(x, y, s, used[0], fill=fill, kind=kind, lang=lang, stroke=stroke, stroke_fill=stroke_fill,
                  max_w=max_w, max_h=max_h)

    # -- output -------------------------------------------------------------------
    def final(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)

    def save(self, path):
        save(self.final(), path)


def vertical_gradient(size, top, bottom, y0=0, y1=None):
    w, h = size
    y1 = h if y1 is None else y1
    col = Image.new("RGBA", (1, h))
    span = max(1, y1 - y0)
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / span))
        c = tuple(int(round(a + (b - a) * t)) for a, b in zip(top + (255,) * (4 - len(top)),
                                                                bottom + (255,) * (4 - len(bottom))))
        col.putpixel((0, y), c)
    return col.resize((w, h), Image.NEAREST)


def lighter(c, f=0.35):
    return tuple(int(v + (255 - v) * f) for v in c[:3])


def darker(c, f=0.3):
    return tuple(int(v * (1 - f)) for v in c[:3])


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.endswith(".webp"):
        img.save(path, "WEBP", lossless=True, quality=100, method=6, exact=False)
    else:
        img.save(path, "PNG", optimize=True)


# ---- suit shapes, in final pixels, centred on (cx, cy) with height h -------------
def heart_points(cx, cy, h, flip=False, n=96):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x, y))
    # the curve spans x -16..16, y -17..~12; normalise to height h
    ys = [p[1] for p in pts]
    top, bot = max(ys), min(ys)
    k = h / (top - bot)
    mid = (top + bot) / 2
    out = []
    for x, y in pts:
        yy = (y - mid) * k
        out.append((cx + x * k, cy + (yy if flip else -yy)))
    return out


def draw_suit(c, suit, cx, cy, h, color=None):
    """suit 0 spade, 1 heart, 2 diamond, 3 club."""
    color = color or (SUIT_RED if suit in (1, 2) else SUIT_BLACK)
    if len(color) == 4 and color[3] < 255:
        # draw opaque, then fade as a whole so overlapping parts do not show darker
        tmp = Canvas(c.w, c.h)
        draw_suit(tmp, suit, cx, cy, h, color[:3] + (255,))
        tmp.img.putalpha(tmp.img.getchannel("A").point(lambda v: v * color[3] // 255))
        c.paste(tmp.img)
        return
    if suit == 1:
        c.polygon(heart_points(cx, cy, h), fill=color)
    elif suit == 2:
        w = h * 0.74
        pts = []
        # slightly concave sides look more like a printed diamond
        for (ax, ay), (bx, by) in [((0, -1), (1, 0)), ((1, 0), (0, 1)), ((0, 1), (-1, 0)), ((-1, 0), (0, -1))]:
            for i in range(16):
                t = i / 16
                x = ax + (bx - ax) * t
                y = ay + (by - ay) * t
                pull = 0.07 * math.sin(math.pi * t)
                x -= pull * (1 if x > 0 else -1) * (1 if abs(x) > 1e-6 else 0)
                y -= pull * (1 if y > 0 else -1) * (1 if abs(y) > 1e-6 else 0)
                pts.append((cx + x * w / 2, cy + y * h / 2))
        c.polygon(pts, fill=color)
    elif suit == 0:
        body = h * 0.80
        c.polygon(heart_points(cx, cy - h * 0.10, body, flip=True), fill=color)
        stem(c, cx, cy, h, color)
    else:
        r = h * 0.23
        top_y = cy - h * 0.25
        side_y = cy + h * 0.03
        dx = h * 0.245
        c.ellipse(cx - r, top_y - r, cx + r, top_y + r, fill=color)
        c.ellipse(cx - dx - r, side_y - r, cx - dx + r, side_y + r, fill=color)
        c.ellipse(cx + dx - r, side_y - r, cx + dx + r, side_y + r, fill=color)
        c.polygon([(cx, top_y), (cx - dx, side_y), (cx + dx, side_y)], fill=color)
        c.ellipse(cx - r * 0.6, side_y - r * 0.9, cx + r * 0.6, side_y + r * 0.3, fill=color)
        stem(c, cx, cy, h, color)


def stem(c, cx, cy, h, color):
    c.polygon([(cx, cy + h * 0.05), (cx - h * 0.20, cy + h * 0.5), (cx + h * 0.20, cy + h * 0.5)], fill=color)


def star_points(cx, cy, r_out, r_in=None, n=5, rot=-90):
    r_in = r_out * 0.48 if r_in is None else r_in
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def felt(w, h, seed, base=FELT, dark=FELT_DARK, light=FELT_LIGHT):
    """Green felt: radial light in the middle, darker rim, fine woven grain (at 1x)."""
    rng = random.Random(seed)
    img = Image.new("RGB", (w, h), base)
    px = img.load()
    cx, cy = w / 2, h * 0.45
    maxd = math.hypot(cx, max(cy, h - cy))
    grain = [[rng.randint(-5, 5) for _ in range(w)] for _ in range(h)]
    for y in range(h):
        for x in range(w):
            d = math.hypot(x - cx, (y - cy) * 0.8) / maxd
            t = min(1.0, d * 1.15)
            t = t * t
            r = light[0] + (dark[0] - light[0]) * t
            g = light[1] + (dark[1] - light[1]) * t
            b = light[2] + (dark[2] - light[2]) * t
            n = grain[y][x] + (2 if (x + y) % 4 == 0 else 0)
            px[x, y] = (int(r + n * 0.6), int(g + n), int(b + n * 0.6))
    return img.convert("RGBA")


def quantized(img, colors=128):
    """Fewer colours for big flat pictures (smaller files); keeps full alpha."""
    if img.getchannel("A").getextrema() == (255, 255):
        return img.convert("RGB").quantize(colors=colors, method=Image.MEDIANCUT, dither=Image.FLOYDSTEINBERG)
    return img


# ---- common widgets --------------------------------------------------------------
def button(c, x0, y0, x1, y1, style="gold", r=None, shadow=True):
    """Rounded button body with a soft shadow, gradient, top gloss and a darker rim.
    Leave ~3 px below and ~1 px around for the shadow."""
    base, dark = BUTTONS[style]
    r = (y1 - y0) * 0.32 if r is None else r
    if shadow:
        c.shadow(lambda t: t.rrect(x0, y0, x1, y1, r, fill=(0, 0, 0, 255)), offset=(0, 2.2), blur=1.6,
                 alpha=120)
    c.rrect(x0, y0, x1, y1, r, fill=dark + (255,))
    c.gradient_rrect(x0 + 1, y0 + 1, x1 - 1, y1 - 2.5, max(1, r - 1), lighter(base, 0.25), base)
    gloss_h = (y1 - y0) * 0.42
    c.gradient_rrect(x0 + 3, y0 + 2, x1 - 3, y0 + 2 + gloss_h, max(1, r - 3), (255, 255, 255, 90),
                     (255, 255, 255, 10))


def panel(c, x0, y0, x1, y1, r=12, fill=CREAM, rim=PANEL_RIM, rim_w=3, shadow=True):
    if shadow:
        c.shadow(lambda t: t.rrect(x0, y0, x1, y1, r, fill=(0, 0, 0, 255)), offset=(0, 3), blur=3, alpha=110)
    c.rrect(x0, y0, x1, y1, r, fill=rim + (255,))
    c.rrect(x0 + rim_w, y0 + rim_w, x1 - rim_w, y1 - rim_w, max(1, r - rim_w), fill=fill + (255,))


def dark_plate(c, x0, y0, x1, y1, r=10, alpha=150, rim=(236, 200, 120), rim_alpha=200):
    c.rrect(x0, y0, x1, y1, r, fill=(8, 30, 18, alpha))
    c.rrect(x0, y0, x1, y1, r, outline=rim + (rim_alpha,), width=1.5)


def caption_button(c, x0, y0, x1, y1, text, style="gold", lang=0, size=None, r=None):
    button(c, x0, y0, x1, y1, style, r=r)
    h = y1 - y0
    size = size or h * 0.42
    c.text_shadowed((x0 + x1) / 2, (y0 + y1) / 2 - 1, text, size, kind="caption", lang=lang,
                    stroke=1.2, stroke_fill=darker(BUTTONS[style][1], 0.2) + (255,), max_w=(x1 - x0) - 16,
                    max_h=h - 8)
