#!/usr/bin/python3
"""Pictures of the result overlay, menus, popups, stage select, intro and consent
screens (assets/result, menu, mainmenu, more, global, stageselect, intro, gdpr and the
two mode tiles under assets/language). Localised captions are in make_language.py, the
language versions of the pictures here that carry words in make_localised.py.
"""
import math
import os
import sys

from PIL import Image

import art
import make_game
from art import Canvas

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
WHITE = (255, 255, 255, 255)


# ---- icons, drawn in a box of size s around (cx, cy) -------------------------------
def icon_arrow(c, cx, cy, s, col, direction=-1):
    """Chevron arrow; direction -1 left, +1 right."""
    d = direction
    c.line([(cx - d * s * 0.15, cy - s * 0.38), (cx + d * s * 0.22, cy), (cx - d * s * 0.15, cy + s * 0.38)],
           fill=col, width=s * 0.18)


def icon_back(c, cx, cy, s, col):
    c.line([(cx + s * 0.38, cy), (cx - s * 0.25, cy)], fill=col, width=s * 0.16)
    c.polygon([(cx - s * 0.45, cy), (cx - s * 0.1, cy - s * 0.32), (cx - s * 0.1, cy + s * 0.32)], fill=col)


def icon_gear(c, cx, cy, s, col, hole=None):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = s * (0.48 if (i % 4) in (0, 1) else 0.36)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.polygon(pts, fill=col)
    h = s * 0.15
    c.ellipse(cx - h, cy - h, cx + h, cy + h, fill=hole or (0, 0, 0, 0))


def icon_share(c, cx, cy, s, col):
    p = [(cx + s * 0.28, cy - s * 0.32), (cx - s * 0.3, cy), (cx + s * 0.28, cy + s * 0.32)]
    c.line([p[0], p[1], p[2]], fill=col, width=s * 0.09)
    r = s * 0.15
    for x, y in p:
        c.ellipse(x - r, y - r, x + r, y + r, fill=col)


def icon_star(c, cx, cy, s, col):
    c.polygon(art.star_points(cx, cy + s * 0.04, s * 0.5), fill=col)


def icon_trophy(c, cx, cy, s, col):
    c.polygon([(cx - s * 0.32, cy - s * 0.42), (cx + s * 0.32, cy - s * 0.42), (cx + s * 0.26, cy - s * 0.02),
               (cx + s * 0.08, cy + s * 0.12), (cx - s * 0.08, cy + s * 0.12), (cx - s * 0.26, cy - s * 0.02)],
              fill=col)
    c.line(make_game.arc_points(cx - s * 0.3, cy - s * 0.24, s * 0.14, 90, 270, 20), fill=col, width=s * 0.07)
    c.line(make_game.arc_points(cx + s * 0.3, cy - s * 0.24, s * 0.14, -90, 90, 20), fill=col, width=s * 0.07)
    c.rrect(cx - s * 0.06, cy + s * 0.1, cx + s * 0.06, cy + s * 0.3, 1, fill=col)
    c.rrect(cx - s * 0.24, cy + s * 0.28, cx + s * 0.24, cy + s * 0.42, 2, fill=col)


def icon_podium(c, cx, cy, s, col):
    for dx, top in ((-0.33, 0.0), (0.0, -0.25), (0.33, 0.12)):
        c.rrect(cx + (dx - 0.15) * s, cy + top * s, cx + (dx + 0.15) * s, cy + 0.42 * s, 1.5, fill=col)
    c.polygon(art.star_points(cx, cy - s * 0.42, s * 0.14), fill=col)


def icon_lock(c, cx, cy, s, col):
    c.line(make_game.arc_points(cx, cy - s * 0.1, s * 0.2, 180, 360, 24), fill=col, width=s * 0.09)
    c.line([(cx - s * 0.2, cy - s * 0.1), (cx - s * 0.2, cy + s * 0.02)], fill=col, width=s * 0.09)
    c.line([(cx + s * 0.2, cy - s * 0.1), (cx + s * 0.2, cy + s * 0.02)], fill=col, width=s * 0.09)
    c.rrect(cx - s * 0.32, cy, cx + s * 0.32, cy + s * 0.42, s * 0.06, fill=col)


def icon_menu(c, cx, cy, s, col):
    for k in (-1, 0, 1):
        y = cy + k * s * 0.27
        c.rrect(cx - s * 0.36, y - s * 0.07, cx + s * 0.36, y + s * 0.07, s * 0.06, fill=col)


def icon_grid(c, cx, cy, s, col):
    g = s * 0.36
    for dx in (-1, 1):
        for dy in (-1, 1):
            x, y = cx + dx * g * 0.55, cy + dy * g * 0.55
            c.rrect(x - g * 0.45, y - g * 0.45, x + g * 0.45, y + g * 0.45, g * 0.12, fill=col)


def icon_play(c, cx, cy, s, col):
    c.polygon([(cx - s * 0.22, cy - s * 0.3), (cx + s * 0.32, cy), (cx - s * 0.22, cy + s * 0.3)], fill=col)


def icon_x(c, cx, cy, s, col):
    k = s * 0.28
    c.line([(cx - k, cy - k), (cx + k, cy + k)], fill=col, width=s * 0.17)
    c.line([(cx - k, cy + k), (cx + k, cy - k)], fill=col, width=s * 0.17)


def icon_gamepad(c, cx, cy, s, col, hole):
    c.rrect(cx - s * 0.46, cy - s * 0.22, cx + s * 0.46, cy + s * 0.26, s * 0.2, fill=col)
    c.rrect(cx - s * 0.33, cy - s * 0.03, cx - s * 0.11, cy + s * 0.05, 1, fill=hole)
    c.rrect(cx - s * 0.26, cy - s * 0.1, cx - s * 0.18, cy + s * 0.12, 1, fill=hole)
    for dx, dy in ((0.22, -0.04), (0.32, 0.07)):
        r = s * 0.05
        c.ellipse(cx + dx * s - r, cy + dy * s - r, cx + dx * s + r, cy + dy * s + r, fill=hole)


# ---- shared shapes ---------------------------------------------------------------
def round_button(size, style, icon, icon_scale=0.5, **kw):
    c = Canvas(size, size)
    pad = 3
    base, dark = art.BUTTONS[style]
    c.shadow(lambda t: t.ellipse(pad, pad - 1, size - pad, size - pad, fill=(0, 0, 0, 255)), offset=(0, 2),
             blur=1.6, alpha=120)
    c.ellipse(pad, pad - 1, size - pad, size - pad, fill=dark + (255,))
    lay = Canvas(size, size)
    lay.ellipse(pad + 1, pad, size - pad - 1, size - pad - 2.5, fill=(255, 255, 255, 255))
    grad = art.vertical_gradient(c.img.size, art.lighter(base, 0.25), base)
    grad.putalpha(lay.img.getchannel("A"))
    c.paste(grad)
    c.ellipse(size * 0.22, pad + 2, size * 0.78, size * 0.45, fill=(255, 255, 255, 55))
    cx, cy = size / 2, size / 2 - 1.5
    c.shadow(lambda t: icon(t, cx, cy, size * icon_scale, (0, 0, 0, 255), **kw), offset=(0, 1), blur=1, alpha=80)
    icon(c, cx, cy, size * icon_scale, WHITE, **kw)
    return c


def square_button(w, h, style, icon, icon_scale=0.55, **kw):
    c = Canvas(w, h)
    art.button(c, 3, 2, w - 3, h - 4, style, r=min(w, h) * 0.26)
    cx, cy = w / 2, (h - 4) / 2 + 0.5
    c.shadow(lambda t: icon(t, cx, cy, min(w, h) * icon_scale, (0, 0, 0, 255), **kw), offset=(0, 1), blur=1,
             alpha=80)
    icon(c, cx, cy, min(w, h) * icon_scale, WHITE, **kw)
    return c


def big_text(w, h, s, size, fill=(255, 214, 90, 255), stroke_fill=(120, 60, 10, 255), stroke=2.2, lang=0):
    c = Canvas(w, h)
    c.text_shadowed(w / 2, h / 2, s, size, fill=fill, kind="caption", lang=lang, stroke=stroke,
                    stroke_fill=stroke_fill, max_w=w - 8, max_h=h - 2, shadow_alpha=150)
    return c


def star(size_w, size_h, lit):
    c = Canvas(size_w, size_h)
    cx, cy = size_w / 2, size_h / 2 + size_h * 0.03
    r = min(size_w, size_h) * 0.49
    pts = art.star_points(cx, cy, r, r * 0.5)
    if lit:
        c.shadow(lambda t: t.polygon(pts, fill=(0, 0, 0, 255)), offset=(0, 1.5), blur=1.5, alpha=110)
        c.polygon(pts, fill=(206, 132, 20, 255))
        inner = art.star_points(cx, cy, r * 0.84, r * 0.42)
        lay = Canvas(size_w, size_h)
        lay.polygon(inner, fill=WHITE)
        grad = art.vertical_gradient(c.img.size, (255, 240, 150), (250, 186, 40))
        grad.putalpha(lay.img.getchannel("A"))
        c.paste(grad)
        c.polygon(art.star_points(cx - r * 0.12, cy - r * 0.18, r * 0.22, r * 0.1), fill=(255, 255, 255, 150))
    else:
        c.polygon(pts, fill=(20, 30, 26, 120))
        c.polygon(art.star_points(cx, cy, r * 0.84, r * 0.42), fill=(120, 128, 124, 150))
    return c


def nine_slice(fill, rim, shadow):
    # The centre rectangle (18, 18, 12, 12) stays plain fill; corners stay inside the margins.
    c = Canvas(48, 48)
    if shadow:
        c.shadow(lambda t: t.rrect(2, 2, 46, 45, 13, fill=(0, 0, 0, 255)), offset=(0, 1.5), blur=1.2, alpha=90)
    c.rrect(2, 2, 46, 45, 13, fill=rim + (255,))
    c.rrect(5, 5, 43, 42, 10, fill=fill + (255,))
    c.rrect(6.5, 6.5, 41.5, 40.5, 9, outline=art.lighter(rim, 0.55) + (255,), width=1)
    return c


def gift_card(icon, text, style, lang=0):
    c = Canvas(90, 130)
    base, dark = art.BUTTONS[style]
    c.shadow(lambda t: t.rrect(3, 3, 87, 125, 10, fill=(0, 0, 0, 255)), offset=(0, 3), blur=2.5, alpha=120)
    c.rrect(3, 3, 87, 125, 10, fill=art.CARD_FACE + (255,), outline=(200, 170, 110, 255), width=2)
    c.gradient_rrect(9, 9, 81, 84, 7, art.lighter(base, 0.3), base)
    c.shadow(lambda t: icon(t, 45, 45, 40, (0, 0, 0, 255)), offset=(0, 1.5), blur=1.5, alpha=90)
    icon(c, 45, 45, 40, WHITE)
    c.text(45, 98, text, 13, fill=dark + (255,), kind="caption", lang=lang, max_w=76, max_h=18)
    c.text(45, 114, "+1", 14, fill=(214, 60, 40, 255), kind="bold")
    return c


def shine():
    from PIL import ImageChops, ImageDraw
    c = Canvas(300, 300)
    lay = Canvas(300, 300)
    for k in range(12):
        a0 = math.radians(k * 30 - 6)
        a1 = math.radians(k * 30 + 6)
        lay.polygon([(150, 150), (150 + 160 * math.cos(a0), 150 + 160 * math.sin(a0)),
                     (150 + 160 * math.cos(a1), 150 + 160 * math.sin(a1))], fill=(255, 230, 130, 255))
    # rays fade out towards the rim
    full = lay.img.size[0]
    mask = Image.new("L", lay.img.size, 0)
    d = ImageDraw.Draw(mask)
    for r in range(full // 2, 0, -4):
        d.ellipse([full / 2 - r, full / 2 - r, full / 2 + r, full / 2 + r],
                  fill=int(200 * (1 - r / (full / 2)) ** 0.8))
    rays = lay.img.copy()
    rays.putalpha(ImageChops.multiply(lay.img.getchannel("A"), mask))
    c.paste(rays)
    c.ellipse(100, 100, 200, 200, fill=(255, 246, 200, 60))
    return c


def home_side_button(left, text=None, lang=0):
    c = Canvas(150, 80)
    art.button(c, 3, 2, 147, 75, "blue", r=14)
    # a miniature card-zone row: home cells (suits) on one side, reserve cells on the other
    xs = [14 + i * 16 for i in range(8)]
    for i, x in enumerate(xs):
        is_home = (i < 4) if left else (i >= 4)
        x = x + (4 if i >= 4 else 0)
        c.rrect(x, 12, x + 13, 31, 2.5, fill=(255, 255, 255, 235 if is_home else 70),
                outline=(255, 255, 255, 200), width=1)
        if is_home:
            s = i % 4
            art.draw_suit(c, s, x + 6.5, 21.5, 9)
    text = text or ("LEFT" if left else "RIGHT")
    c.text_shadowed(75, 53, text, 17, kind="caption", lang=lang, stroke=1, stroke_fill=art.BLUE_DARK + (255,),
                    max_w=134, max_h=26)
    return c


def stage_card(open_):
    c = Canvas(100, 100)
    c.shadow(lambda t: t.rrect(6, 5, 94, 93, 14, fill=(0, 0, 0, 255)), offset=(0, 3), blur=2.2, alpha=120)
    if open_:
        c.rrect(6, 5, 94, 93, 14, fill=(214, 160, 60, 255))
        c.gradient_rrect(9, 8, 91, 90, 11, (255, 252, 240), (240, 228, 196))
        c.rrect(14, 13, 86, 70, 9, fill=(236, 220, 180, 90))
    else:
        c.rrect(6, 5, 94, 93, 14, fill=(70, 76, 80, 255))
        c.gradient_rrect(9, 8, 91, 90, 11, (150, 156, 160), (110, 116, 120))
        icon_lock(c, 50, 46, 44, (230, 232, 235, 255))
    return c


def page_button(direction, double):
    c = Canvas(56, 48)
    art.button(c, 3, 2, 53, 44, "gold", r=12)
    col = WHITE
    cy = 22
    offsets = (-6, 6) if double else (0,)
    for off in offsets:
        def draw(t, off=off, col=col):
            icon_arrow(t, 28 + off, cy, 26, col, direction)
        c.shadow(lambda t, off=off: icon_arrow(t, 28 + off, cy, 26, (0, 0, 0, 255), direction), offset=(0, 1),
                 blur=1, alpha=80)
        draw(c)
    return c


def wrap(text, fnt, max_w, lang=0):
    # Chinese and Japanese break between any two characters; other scripts at spaces.
    words = list(text) if lang in (2, 3, 9) else text.split(" ")
    sep = "" if lang in (2, 3, 9) else " "
    lines, cur = [], ""
    for w in words:
        trial = (cur + sep + w).strip()
        if fnt.getlength(trial) <= max_w * art.SS or not cur:
            cur = trial
        else:
            lines.append(cur)
            cur = w
    if cur:
        lines.append(cur)
    return lines


# Body text face by language: each script its own regular glyphs where the fonts have them.
BODY_KIND = {1: "cjk_regular", 2: "cjk_regular", 3: "cjk_regular", 9: "cjk_regular", 11: "thai", 14: "devanagari"}


def text_block(w, h, text, size, fill=(70, 70, 70, 255), kind="sans", lang=0):
    kind = BODY_KIND.get(lang, kind)
    # smaller until the whole text fits the picture
    while True:
        f = art.font(kind, size, lang)
        paras = [wrap(para, f, w - 16, lang) for para in text.split("\n")]
        lines = sum(len(p) for p in paras)
        height = 6 + lines * size * 1.35 + (len(paras) - 1) * size * 0.45
        widest = max(f.getlength(line) for p in paras for line in p) / art.SS
        if (height <= h and widest <= w - 16) or size <= 8:
            break
        size -= 0.5
    c = Canvas(w, h)
    y = 6 + size * 0.6
    for para in paras:
        for line in para:
            c.text(8, y, line, size, fill=fill, kind=kind, lang=lang, anchor="lm")
            y += size * 1.35
        y += size * 0.45
    return c


def logo():
    c = Canvas(300, 150, fill=(255, 255, 255, 255))
    # emblem: four suits in a rounded square
    c.shadow(lambda t: t.rrect(22, 35, 102, 115, 18, fill=(0, 0, 0, 255)), offset=(0, 2), blur=2, alpha=80)
    c.gradient_rrect(22, 35, 102, 115, 18, (40, 140, 80), (18, 90, 48))
    for s, (dx, dy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        art.draw_suit(c, s, 62 + dx * 17, 75 + dy * 17, 24, color=WHITE if s in (0, 3) else (255, 220, 120, 255))
    c.text(118, 68, "HALVORN", 30, fill=(30, 60, 40, 255), kind="bold", anchor="lm", max_w=176)
    c.text(120, 98, "GAMES", 17, fill=(150, 120, 60, 255), kind="sans", anchor="lm")
    return c


def check_box_row():
    c = Canvas(400, 50)
    c.rrect(2, 2, 398, 44, 12, fill=(70, 70, 70, 255), outline=(140, 140, 140, 255), width=1.5)
    c.rrect(64, 6, 96, 38, 6, fill=WHITE, outline=(120, 120, 120, 255), width=1.5)
    c.text(112, 22.5, "위 내용에 동의합니다", 19, fill=WHITE, kind="cjk", lang=1, anchor="lm")
    return c


def tick():
    c = Canvas(32, 32)
    c.line([(6, 16), (13, 24), (27, 7)], fill=(30, 30, 30, 120), width=6)
    c.line([(6, 15), (13, 23), (27, 6)], fill=(40, 170, 70, 255), width=4.5)
    return c


def mode_tile(kind):
    c = Canvas(180, 170)
    style = "gold" if kind == "classic" else "blue"
    base, dark = art.BUTTONS[style]
    c.shadow(lambda t: t.rrect(4, 2, 176, 167, 20, fill=(0, 0, 0, 255)), offset=(0, 2), blur=1.5, alpha=130)
    c.rrect(4, 2, 176, 167, 20, fill=dark + (255,))
    c.gradient_rrect(6, 4, 174, 163.5, 18, art.lighter(base, 0.3), base)
    c.gradient_rrect(10, 7, 170, 60, 14, (255, 255, 255, 80), (255, 255, 255, 8))
    # the caption band at the bottom: the game draws the caption picture 77 below the centre
    c.rrect(12, 146, 168, 163, 9, fill=(0, 0, 0, 70))
    if kind == "classic":
        cards = [("card/card_1_1.png", -22), ("card/card_2_13.png", -7), ("card/card_3_12.png", 8),
                 ("card/card_4_11.png", 23)]
        for name, ang in cards:
            card = Image.open(os.path.join(OUT, name)).convert("RGBA")
            card = card.resize((card.width * art.SS, card.height * art.SS), Image.LANCZOS)
            rot = card.rotate(-ang, resample=Image.BICUBIC, expand=True, center=(card.width / 2, card.height * 1.2))
            x = 90 + math.sin(math.radians(ang)) * 40
            y = 80 - math.cos(math.radians(ang)) * 4
            lay = c.layer()
            lay.alpha_composite(rot, (int(x * art.SS - rot.width / 2), int(y * art.SS - rot.height / 2)))
            c.shadow(lambda t, lay=lay: t.paste(lay), offset=(0, 2), blur=2, alpha=90)
            c.paste(lay)
    else:
        for i, (x, y, r) in enumerate(((50, 88, 18), (90, 62, 26), (130, 88, 18))):
            pts = art.star_points(x, y, r)
            c.shadow(lambda t, pts=pts: t.polygon(pts, fill=(0, 0, 0, 255)), offset=(0, 2), blur=1.5, alpha=100)
            c.polygon(pts, fill=(255, 214, 80, 255))
            c.polygon(art.star_points(x, y, r * 0.8, r * 0.4), fill=(255, 236, 150, 255))
        for k in range(4):
            x0 = 36 + k * 28
            c.rrect(x0, 118 - k * 6, x0 + 24, 128, 3, fill=(255, 255, 255, 150))
    return c


def wide_tile(icon, text, style, lang=0):
    c = Canvas(180, 90)
    art.button(c, 4, 3, 176, 85, style, r=18)
    c.shadow(lambda t: icon(t, 40, 42, 46, (0, 0, 0, 255)), offset=(0, 1.2), blur=1, alpha=90)
    icon(c, 40, 42, 46, WHITE)
    c.text_shadowed(118, 42, text, 16, kind="caption", lang=lang, stroke=1,
                    stroke_fill=art.darker(art.BUTTONS[style][1]) + (255,), max_w=104, max_h=40)
    return c


def main_background():
    c = Canvas(480, 800)
    img = art.felt(480, 800, seed=21)
    c.img = img.resize((480 * art.SS, 800 * art.SS))
    c.paste(art.vertical_gradient(c.img.size, (0, 0, 0, 60), (0, 0, 0, 0), 0, 160 * art.SS))
    # faint big suits in the corners of the table
    for s, (x, y) in enumerate(((70, 220), (420, 260), (60, 640), (415, 600))):
        art.draw_suit(c, s, x, y, 90, color=(255, 255, 255, 16))
    # a fan of the four aces above the title
    for k, (name, ang) in enumerate((("card/card_1_1.png", -24), ("card/card_2_1.png", -8),
                                     ("card/card_3_1.png", 8), ("card/card_4_1.png", 24))):
        card = Image.open(os.path.join(OUT, name)).convert("RGBA")
        card = card.resize((int(card.width * 1.15) * art.SS, int(card.height * 1.15) * art.SS), Image.LANCZOS)
        rot = card.rotate(-ang, resample=Image.BICUBIC, expand=True, center=(card.width / 2, card.height * 1.3))
        x = 240 + math.sin(math.radians(ang)) * 70
        y = 200 - math.cos(math.radians(ang)) * 8
        lay = c.layer()
        lay.alpha_composite(rot, (int(x * art.SS - rot.width / 2), int(y * art.SS - rot.height / 2)))
        c.shadow(lambda t, lay=lay: t.paste(lay), offset=(0, 3), blur=3, alpha=110)
        c.paste(lay)
    c.rrect(6, 6, 474, 794, 18, outline=(255, 255, 255, 22), width=2)
    return c


def stage_background():
    c = Canvas(480, 800)
    img = art.felt(480, 800, seed=31, base=(22, 88, 96), dark=(10, 48, 60), light=(36, 120, 126))
    c.img = img.resize((480 * art.SS, 800 * art.SS))
    c.paste(art.vertical_gradient(c.img.size, (0, 0, 0, 90), (0, 0, 0, 0), 0, 60 * art.SS))
    for k in range(9):
        y = 190 + k * 70
        c.line([(20, y), (460, y)], fill=(255, 255, 255, 10), width=1)
    c.rrect(6, 6, 474, 794, 18, outline=(255, 255, 255, 22), width=2)
    return c


def top_band(text="STAGES", lang=0):
    c = Canvas(480, 100)
    c.paste(art.vertical_gradient(c.img.size, (6, 30, 36, 235), (10, 48, 60, 200)))
    c.line([(0, 97), (480, 97)], fill=(236, 200, 120, 200), width=2)
    c.line([(0, 99.5), (480, 99.5)], fill=(0, 0, 0, 80), width=1)
    # the back button and the star count sit 24 below the band's centre line
    c.text_shadowed(240, 70, text, 28, fill=(255, 226, 130, 255), kind="caption", lang=lang, stroke=1.5,
                    stroke_fill=(110, 60, 10, 255), max_w=180, max_h=40)
    icon_star(c, 352, 73, 24, (255, 214, 80, 255))
    return c


def bottom_bar():
    c = Canvas(480, 80)
    c.paste(art.vertical_gradient(c.img.size, (30, 40, 34, 240), (8, 16, 12, 250)))
    c.line([(0, 1.5), (480, 1.5)], fill=(236, 200, 120, 220), width=2)
    c.line([(0, 4), (480, 4)], fill=(255, 255, 255, 30), width=1)
    return c


def side_bar(text="MENU", lang=0):
    c = Canvas(300, 700)
    c.shadow(lambda t: t.rrect(6, 4, 330, 696, 24, fill=(0, 0, 0, 255)), offset=(-3, 0), blur=4, alpha=140)
    c.rrect(6, 4, 330, 696, 24, fill=(196, 140, 48, 255))
    c.gradient_rrect(10, 8, 326, 692, 20, (24, 80, 46), (10, 44, 26))
    c.text_shadowed(150, 46, text, 26, fill=(255, 226, 130, 255), kind="caption", lang=lang, stroke=1.2,
                    stroke_fill=(110, 60, 10, 255), max_w=220, max_h=44)
    c.line([(40, 76), (270, 76)], fill=(236, 200, 120, 140), width=1.5)
    return c


# Pictures with words; make_localised.py draws the same ones in every language.
def next_button(text="NEXT", lang=0):
    nb = Canvas(220, 60)
    art.button(nb, 3, 2, 217, 55, "gold", r=18)
    nb.text_shadowed(100, 28, text, 26, kind="caption", lang=lang, stroke=1.4,
                     stroke_fill=art.darker(art.GOLD_DARK) + (255,), max_w=116, max_h=44)
    icon_play(nb, 168, 28, 26, WHITE)
    return nb


def more_games_button(text="MORE GAMES", lang=0):
    mg = Canvas(400, 70)
    art.caption_button(mg, 4, 3, 396, 64, text, "red", lang=lang, size=26)
    return mg


def sign_button(sign_in, text=None, lang=0):
    # no grey buttons: grey reads as disabled, and these buttons all work
    style, hole, rim = (("green", art.GREEN, art.GREEN_DARK) if sign_in
                        else ("blue", art.BLUE, art.darker(art.BLUE_DARK)))
    c = Canvas(220, 60)
    art.button(c, 3, 2, 217, 55, style, r=18)
    icon_gamepad(c, 38, 28, 34, WHITE, hole + (255,))
    c.text_shadowed(128, 28, text or ("SIGN IN" if sign_in else "SIGN OUT"), 22, kind="caption", lang=lang,
                    stroke=1.2, stroke_fill=rim + (255,), max_w=140, max_h=44)
    return c


def labelled_button(w, h, text, style, size, lang=0, bottom=4):
    c = Canvas(w, h)
    art.caption_button(c, 3, 2, w - 3, h - bottom, text, style, lang=lang, size=size)
    return c


def consent_title(text, lang=0):
    t = Canvas(300, 40)
    t.text(6, 20, text, 22, fill=(40, 50, 60, 255), kind="caption", lang=lang, anchor="lm", max_w=288, max_h=38)
    return t


def learn_more_button(text="LEARN MORE", lang=0):
    lm = Canvas(120, 36)
    lm.rrect(2, 2, 118, 34, 16, fill=(230, 240, 250, 255), outline=art.BLUE + (255,), width=1.5)
    lm.text(60, 17.5, text, 14, fill=art.BLUE_DARK + (255,), kind="caption", lang=lang, max_w=106, max_h=30)
    return lm


# The consent text names AGREE; both screens that show it offer a button of that name.
CONSENT_BUTTONS = (("gdpr_btn_agreetext.webp", "AGREE", "green"),
                   ("gdpr_btn_readagree.webp", "AGREE", "green"),
                   ("gdpr_btn_disagree.webp", "WITHDRAW", "red"),
                   ("gdpr_btn_yes.webp", "YES", "red"),
                   ("gdpr_btn_no.webp", "NO", "blue"))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else OUT
    p = lambda *parts: os.path.join(out, *parts)

    # result overlay
    big_text(240, 60, "RESULT", 44).save(p("result", "result_text_result.png"))
    tb = Canvas(360, 50)
    art.dark_plate(tb, 1, 1, 359, 49, r=14, alpha=140)
    tb.save(p("result", "result_bg_timebg.png"))
    big_text(70, 20, "TIME", 15, stroke=1).save(p("result", "popup_text_time.png"))
    colon = Canvas(8, 20)
    for y in (6, 14):
        colon.ellipse(1.2, y - 2.6, 6.8, y + 2.6, fill=(255, 246, 214, 255))
    colon.save(p("result", "result_img_colon.png"))
    line = Canvas(360, 2)
    line.paste(Image.new("RGBA", line.img.size, (170, 150, 120, 200)))
    fade = Image.linear_gradient("L").rotate(90).resize(line.img.size)
    mask = Image.eval(fade, lambda v: int(255 * min(1, 4 * min(v, 255 - v) / 255)))
    line.img.putalpha(Image.composite(line.img.getchannel("A"), Image.new("L", mask.size, 0), mask))
    line.save(p("result", "result_bg_line.png"))
    star(72, 70, True).save(p("result", "result_img_bigstarenable.png"))
    star(72, 70, False).save(p("result", "result_img_bigstardisable.png"))
    star(24, 24, True).save(p("result", "result_img_smallstarenable.png"))
    star(24, 24, False).save(p("result", "result_img_smallstardisable.png"))
    round_button(64, "green", icon_share).save(p("result", "result_img_share.png"))
    next_button().save(p("result", "result_button_next.png"))

    # panels
    nine_slice(art.CREAM, art.PANEL_RIM, True).save(p("menu", "global_popup_bg.png"))
    art.save(nine_slice((255, 255, 255), (150, 150, 150), False).final(), p("global", "window.webp"))

    # main menu
    art.save(art.quantized(main_background().final().convert("RGBA"), 256).convert("RGB"),
             p("menu", "main_img_bg.png"))
    bottom_bar().save(p("menu", "mainmenu_ui_bottom.png"))
    round_button(64, "blue", icon_back).save(p("menu", "mainmenu_button_back.png"))
    round_button(64, "blue", icon_gear, hole=art.BLUE + (255,)).save(p("menu", "mainmenu_sidebar_option.png"))
    square_button(60, 56, "green", icon_share).save(p("menu", "mainmenu_sidebar_share.png"))
    fb = Canvas(60, 56)
    art.button(fb, 3, 2, 57, 52, "blue", r=14)
    fb.text_shadowed(30, 27, "f", 32, kind="bold")
    fb.save(p("menu", "mainmenu_btn_facebook.png"))
    yt = square_button(60, 56, "red", icon_play, icon_scale=0.6)
    art.save(yt.final(), p("menu", "mainmeu_btn_youtube_480x800.webp"))
    square_button(60, 56, "gold", icon_menu).save(p("menu", "mainmenu_side_control.png"))
    art.save(square_button(60, 56, "purple", icon_grid).final(), p("more", "more_480x800.webp"))
    mode_tile("classic").save(p("language", "mainmenu_button_classicbg.png"))
    mode_tile("stage").save(p("language", "mainmenu_button_stagebg.png"))
    wide_tile(icon_podium, "RANKING", "green").save(p("menu", "mainmenu_button_leader.png"))
    wide_tile(icon_trophy, "AWARDS", "purple").save(p("menu", "mainmenu_button_achieve.png"))
    more_games_button().save(p("menu", "menumenu_btn_moregame.png"))
    side_bar().save(p("menu", "mainmenu_sidebar_bg.png"))
    sign_button(True).save(p("menu", "mainmenu_side_signin.png"))
    sign_button(False).save(p("menu", "mainmenu_side_signout.png"))
    round_button(56, "red", icon_x).save(p("menu", "mainmenu_button_popupclose.png"))
    home_side_button(True).save(p("menu", "meinmenu_button_homeleft.png"))
    home_side_button(False).save(p("menu", "meinmenu_button_homeright.png"))
    labelled_button(200, 56, "INFORMATION", "blue", 19).save(p("menu", "popup_button_info.png"))
    art.save(labelled_button(200, 50, "PRIVACY", "blue", 19).final(), p("mainmenu", "option_btn_gdpr.webp"))
    shine().save(p("menu", "popup_img_shine.png"))
    big_text(300, 60, "DAILY BONUS", 36).save(p("menu", "popup_img_everyday.png"))
    gift_card(make_game.icon_lineup, "LINE UP", "green").save(p("menu", "popup_img_lineupcard.png"))
    gift_card(make_game.icon_move, "MOVE", "purple").save(p("menu", "popup_img_movecard.png"))
    labelled_button(200, 64, "GET", "green", 28, bottom=5).save(p("menu", "popup_button_get.png"))
    labelled_button(140, 56, "MORE GAMES", "purple", 16).save(p("more", "ani", "exitmoregame.png"))

    # stage select
    art.save(art.quantized(stage_background().final(), 256).convert("RGB"), p("stageselect", "stageselect_img_bg.png"))
    top_band().save(p("stageselect", "stageselect_img_topbg.png"))
    stage_card(True).save(p("stageselect", "stageselect_img_card.png"))
    stage_card(False).save(p("stageselect", "stageselect_img_unclearcard.png"))
    star(24, 24, True).save(p("stageselect", "stageselect_img_star.png"))
    pl = Canvas(100, 40)
    pl.rrect(1, 1, 99, 39, 19, fill=(0, 0, 0, 130), outline=(236, 200, 120, 200), width=1.5)
    pl.save(p("stageselect", "stageselect_img_ttfbg.png"))
    page_button(-1, False).save(p("stageselect", "stageselect_button_left.png"))
    page_button(1, False).save(p("stageselect", "stageselect_button_right.png"))
    page_button(-1, True).save(p("stageselect", "stageselect_button_doubleleft.png"))
    page_button(1, True).save(p("stageselect", "stageselect_button_doubleright.png"))

    # intro and agreement
    logo().save(p("intro", "intro_img_ci.png"))
    art.save(check_box_row().final(), p("intro", "notice_check_00.webp"))
    art.save(tick().final(), p("intro", "notice_check_01.webp"))

    # consent popup
    bg = Canvas(440, 520)
    art.panel(bg, 4, 4, 436, 512, r=22, fill=(255, 255, 255), rim=(120, 130, 140), rim_w=3)
    art.save(bg.final(), p("gdpr", "gdpr_img_bg.webp"))
    for name, text in (("gdpr_text_title.webp", "We value your privacy"),
                       ("gdpr_text_titlenotice.webp", "Withdraw consent?")):
        art.save(consent_title(text).final(), p("gdpr", name))
    art.save(text_block(400, 200, CONSENT_TEXT, 14.5).final(), p("gdpr", "gdpr_text_content.webp"))
    art.save(text_block(400, 200, NOTICE_TEXT, 14.5).final(), p("gdpr", "gdpr_text_notice.webp"))
    art.save(learn_more_button().final(), p("gdpr", "gdpr_btn_learnmore.webp"))
    for name, text, style in CONSENT_BUTTONS:
        art.save(labelled_button(180, 56, text, style, 21).final(), p("gdpr", name))
    print("menu, result, stage select, intro and consent pictures written")


CONSENT_TEXT = ("We and our partners use your device's advertising identifier and information about how "
                "you play to show ads that suit you, to measure them and to improve the game.\n"
                "Tap AGREE to allow this. You can withdraw your consent at any time in the options; "
                "tap LEARN MORE for the details of what is collected and who receives it.")
NOTICE_TEXT = ("If you withdraw your consent, we stop using your data for personalised ads and "
               "measurement. The ads you see will no longer be tailored to you.\n"
               "The game closes to apply your choice and asks again the next time you start it.")


if __name__ == "__main__":
    main()
