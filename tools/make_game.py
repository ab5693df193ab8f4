#!/usr/bin/python3
"""Pictures of the game screen (assets/game/) and the star-burst texture (assets/effect/).

Slot positions in the card zone follow the board layout: row 0 slot centres at
x = 34, 92, 150, 208 (left group) and 272, 330, 388, 446 (right group) on the
480-wide screen, the zone centred 2 units below them.
"""
import math
import os
import sys

import art
from art import Canvas

CW, CH = 56, 84


def arc_points(cx, cy, r, a0, a1, n=40):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def background(style):
    if style == 0:
        img = art.felt(480, 800, seed=11)
    else:
        img = art.felt(480, 800, seed=12, base=(22, 88, 96), dark=(10, 48, 60), light=(36, 120, 126))
    c = Canvas(480, 800)
    c.img = img.resize((480 * art.SS, 800 * art.SS))
    # a darker band behind the HUD at the top, fading out above the card zone
    c.paste(art.vertical_gradient(c.img.size, (0, 0, 0, 70), (0, 0, 0, 0), 0, 175 * art.SS))
    # the table's printed rim
    c.rrect(6, 6, 474, 794, 18, outline=(255, 255, 255, 22), width=2)
    return c


def slot(c, cx, cy, suit=None, label=None, lang=0):
    x0, y0 = cx - CW / 2, cy - CH / 2
    c.rrect(x0 + 1, y0 + 1, x0 + CW - 1, y0 + CH - 1, 5, fill=(0, 0, 0, 60), outline=(255, 255, 255, 90),
            width=1.2)
    if suit is not None:
        art.draw_suit(c, suit, cx, cy - 4, 26, color=(255, 255, 255, 70))
        c.text(cx, cy + 24, "A", 12, fill=(255, 255, 255, 80), kind="bold")
    elif label:
        c.text(cx, cy, label, 9, fill=(255, 255, 255, 70), kind="caption", lang=lang, max_w=CW - 6, max_h=CH - 8)


def cardzone(side, free="FREE", lang=0):
    c = Canvas(470, 96)
    c.rrect(0, 0, 470, 96, 12, fill=(0, 0, 0, 70), outline=(255, 255, 255, 40), width=1)
    left = [34, 92, 150, 208]
    right = [272, 330, 388, 446]
    reserve, home = (left, right) if side == 0 else (right, left)
    for x in reserve:
        slot(c, x - 5, 46, label=free, lang=lang)
    for s, x in enumerate(home):
        slot(c, x - 5, 46, suit=s)
    # the gap between the two groups
    c.line([(240 - 5, 14), (240 - 5, 82)], fill=(255, 255, 255, 40), width=1)
    return c


def guideline():
    c = Canvas(CW, CH)
    c.rrect(1, 1, CW - 1, CH - 1, 5, fill=(255, 255, 255, 24), outline=(255, 255, 255, 110), width=1.5)
    c.rrect(5, 5, CW - 5, CH - 5, 3, outline=(255, 255, 255, 40), width=1)
    return c


def time_frame():
    c = Canvas(240, 50)
    c.shadow(lambda t: t.rrect(2, 2, 238, 46, 14, fill=(0, 0, 0, 255)), offset=(0, 2), blur=2, alpha=100)
    c.rrect(2, 2, 238, 46, 14, fill=(196, 140, 48, 255))
    c.gradient_rrect(4, 4, 236, 44, 12, (30, 46, 38), (8, 22, 14))
    c.rrect(4, 4, 236, 44, 12, outline=(250, 214, 130, 120), width=1)
    return c


def digit_atlas():
    chars = "0123456789:"
    c = Canvas(15 * len(chars), 25)
    for i, ch in enumerate(chars):
        c.text(15 * i + 7.5, 12.5, ch, 20, fill=(255, 246, 214, 255), kind="cond", stroke=0.7,
               stroke_fill=(90, 60, 10, 200))
    return c


def infobox():
    c = Canvas(150, 40)
    c.rrect(1, 1, 149, 39, 10, fill=(0, 0, 0, 110), outline=(236, 200, 120, 170), width=1.5)
    return c


def small_caption(text, lang=0):
    c = Canvas(60, 16)
    c.text(30, 8, text, 11.5, fill=(250, 222, 140, 255), kind="caption", lang=lang, max_w=58, max_h=16)
    return c


def timebar():
    c = Canvas(144, 34)
    c.gradient_rrect(0, 0, 144, 34, 8, (120, 210, 110, 150), (40, 150, 60, 150))
    c.gradient_rrect(2, 2, 142, 15, 6, (255, 255, 255, 70), (255, 255, 255, 10))
    return c


def stage_plate(text="STAGE", lang=0):
    c = Canvas(110, 44)
    c.shadow(lambda t: t.rrect(1, 1, 109, 41, 12, fill=(0, 0, 0, 255)), offset=(0, 1.5), blur=1.5, alpha=110)
    c.rrect(1, 1, 109, 41, 12, fill=(196, 140, 48, 255))
    c.gradient_rrect(3, 3, 107, 39, 10, (255, 250, 236), (236, 226, 200))
    c.text(31, 21.5, text, 12, fill=(52, 99, 117, 255), kind="caption", lang=lang, max_w=54, max_h=32)
    c.rrect(62, 8, 104, 35, 8, fill=(52, 99, 117, 36))
    return c


def icon_undo(c, cx, cy, s, col):
    pts = arc_points(cx, cy + s * 0.1, s * 0.55, 200, 400)
    c.line(pts, fill=col, width=s * 0.2)
    ax, ay = pts[0]
    c.polygon([(ax - s * 0.28, ay - s * 0.05), (ax + s * 0.3, ay - s * 0.12), (ax + s * 0.02, ay + s * 0.42)],
              fill=col)


def icon_bulb(c, cx, cy, s, col):
    c.ellipse(cx - s * 0.45, cy - s * 0.7, cx + s * 0.45, cy + s * 0.2, fill=col)
    c.polygon([(cx - s * 0.28, cy + s * 0.05), (cx + s * 0.28, cy + s * 0.05), (cx + s * 0.2, cy + s * 0.42),
               (cx - s * 0.2, cy + s * 0.42)], fill=col)
    c.rrect(cx - s * 0.22, cy + s * 0.48, cx + s * 0.22, cy + s * 0.62, 1, fill=col)
    c.rrect(cx - s * 0.16, cy + s * 0.66, cx + s * 0.16, cy + s * 0.78, 1, fill=col)


def game_button(text, icon, style, lang=0):
    c = Canvas(96, 64)
    art.button(c, 3, 2, 93, 59, style, r=16)
    col = (255, 255, 255, 255)
    sh = (0, 0, 0, 255)
    c.shadow(lambda t: icon(t, 48, 21, 20, sh), offset=(0, 1), blur=1, alpha=90)
    icon(c, 48, 21, 20, col)
    c.text_shadowed(48, 45, text, 15, kind="caption", lang=lang, stroke=1,
                    stroke_fill=art.darker(art.BUTTONS[style][1]) + (255,), max_w=84, max_h=22)
    return c


def pause_button():
    c = Canvas(60, 60)
    c.shadow(lambda t: t.ellipse(4, 3, 56, 55, fill=(0, 0, 0, 255)), offset=(0, 2), blur=1.6, alpha=120)
    c.ellipse(4, 3, 56, 55, fill=art.BLUE_DARK + (255,))
    c.ellipse(5, 4, 55, 52.5, fill=art.BLUE + (255,))
    c.ellipse(11, 6, 49, 28, fill=(255, 255, 255, 60))
    for x in (22, 33):
        c.rrect(x, 17, x + 6, 40, 2, fill=(255, 255, 255, 255))
    return c


def icon_lineup(c, cx, cy, s, col):
    for i, w in enumerate((0.5, 0.75, 1.0)):
        y = cy - s * 0.45 + i * s * 0.38
        c.rrect(cx - s * w * 0.6, y, cx + s * w * 0.6, y + s * 0.22, 1.5, fill=col)


def icon_move(c, cx, cy, s, col):
    a = s * 0.62
    c.rrect(cx - s * 0.08, cy - a, cx + s * 0.08, cy + a, 1, fill=col)
    c.rrect(cx - a, cy - s * 0.08, cx + a, cy + s * 0.08, 1, fill=col)
    t = s * 0.25
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        tip = (cx + dx * (a + t * 0.6), cy + dy * (a + t * 0.6))
        base = (cx + dx * (a - t * 0.4), cy + dy * (a - t * 0.4))
        px, py = -dy * t, dx * t
        c.polygon([tip, (base[0] + px, base[1] + py), (base[0] - px, base[1] - py)], fill=col)


def item_button(text, icon, style, lang=0):
    c = Canvas(110, 60)
    art.button(c, 3, 2, 107, 55, style, r=14)
    col = (255, 255, 255, 255)
    c.shadow(lambda t: icon(t, 24, 24, 22, (0, 0, 0, 255)), offset=(0, 1), blur=1, alpha=90)
    icon(c, 24, 24, 22, col)
    c.text_shadowed(70, 18, text, 15, kind="caption", lang=lang, stroke=1,
                    stroke_fill=art.darker(art.BUTTONS[style][1]) + (255,), max_w=66, max_h=26)
    # pill for the "n/3" count drawn by the game at the lower right
    c.rrect(50, 31, 104, 51, 9, fill=(0, 0, 0, 90))
    return c


def select_frame():
    c = Canvas(62, 90)
    c.rrect(0.5, 0.5, 61.5, 89.5, 8, outline=(255, 236, 120, 120), width=3)
    c.rrect(2, 2, 60, 88, 7, outline=(255, 224, 60, 255), width=2.2)
    return c


def focus_frame():
    # The keyboard focus: a cool double ring, apart from the gold of the hint frame; the
    # corners stay whole when it is stretched over a button (nine-slice, 12 units each side).
    c = Canvas(64, 92)
    c.rrect(0.5, 0.5, 63.5, 91.5, 9, outline=(150, 230, 255, 110), width=3.5)
    c.rrect(2.5, 2.5, 61.5, 89.5, 7.5, outline=(255, 255, 255, 255), width=2.4)
    c.rrect(5, 5, 59, 87, 6, outline=(60, 170, 255, 200), width=1.6)
    return c


def mission_select():
    c = Canvas(CW, CH)
    c.rrect(0.5, 0.5, CW - 0.5, CH - 0.5, 5, outline=(240, 60, 50, 255), width=2.2)
    c.shadow(lambda t: t.ellipse(3, 58, 25, 80, fill=(0, 0, 0, 255)), offset=(0, 1), blur=1, alpha=110)
    c.ellipse(3, 58, 25, 80, fill=(240, 60, 50, 255))
    c.ellipse(7, 62, 21, 76, fill=(255, 255, 255, 255))
    c.ellipse(10, 65, 18, 73, fill=(240, 60, 50, 255))
    return c


def mission_success():
    c = Canvas(CW, CH)
    c.rrect(0.5, 0.5, CW - 0.5, CH - 0.5, 5, fill=(40, 170, 70, 110), outline=(120, 240, 140, 255), width=2)
    c.shadow(lambda t: t.ellipse(10, 24, 46, 60, fill=(0, 0, 0, 255)), offset=(0, 1.5), blur=1.5, alpha=110)
    c.ellipse(10, 24, 46, 60, fill=(46, 160, 70, 255), outline=(255, 255, 255, 255), width=2)
    c.line([(19, 42), (26, 50), (38, 33)], fill=(255, 255, 255, 255), width=4)
    return c


def label_pill(w, h, text, fill, size, pointer=False, lang=0):
    c = Canvas(w, h)
    body_h = h - (5 if pointer else 0)
    c.shadow(lambda t: t.rrect(1, 1, w - 1, body_h - 1.5, body_h / 2 - 1, fill=(0, 0, 0, 255)), offset=(0, 1.2),
             blur=1, alpha=110)
    if pointer:
        c.polygon([(w / 2 - 5, body_h - 2), (w / 2 + 5, body_h - 2), (w / 2, h - 0.5)], fill=art.darker(fill) + (255,))
    c.rrect(1, 1, w - 1, body_h - 1.5, body_h / 2 - 1, fill=art.darker(fill, 0.25) + (255,))
    c.gradient_rrect(2, 2, w - 2, body_h - 2.5, body_h / 2 - 2, art.lighter(fill, 0.2), fill)
    c.text_shadowed(w / 2, body_h / 2 - 0.5, text, size, kind="caption", lang=lang, max_w=w - 8, max_h=body_h - 2)
    return c


def line_marker():
    c = Canvas(50, 20)
    c.rrect(1, 1, 49, 19, 9, fill=(20, 150, 200, 235), outline=(255, 255, 255, 255), width=1.5)
    for dx in (-12, 0, 12):
        cx = 25 + dx
        c.polygon([(cx, 5), (cx + 5, 11), (cx + 2, 11), (cx + 2, 15), (cx - 2, 15), (cx - 2, 11), (cx - 5, 11)],
                  fill=(255, 255, 255, 255))
    return c


def move_marker():
    c = Canvas(CW, CH)
    c.rrect(0.5, 0.5, CW - 0.5, CH - 0.5, 5, fill=(40, 140, 230, 120), outline=(160, 220, 255, 255), width=2)
    c.ellipse(12, 40, 44, 72, fill=(20, 90, 170, 220), outline=(255, 255, 255, 255), width=1.5)
    icon_move(c, 28, 56, 19, (255, 255, 255, 255))
    return c


def stardust():
    c = Canvas(32, 32)
    for r, a in ((15, 30), (11, 60), (7, 120), (4, 220)):
        c.ellipse(16 - r, 16 - r, 16 + r, 16 + r, fill=(255, 250, 220, a))
    c.polygon(art.star_points(16, 16, 15, 3.5, n=4, rot=-90), fill=(255, 255, 240, 230))
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    g = lambda name: os.path.join(out, "game", name)
    for i in (0, 1):
        img = background(i).final().convert("RGB")
        art.save(img, g("game_ui_background_%d.png" % i))
        cardzone(i).save(g("game_ui_cardzone_%d.png" % i))
    guideline().save(g("game_bg_cardguideline.png"))
    time_frame().save(g("game_ui_time.png"))
    digit_atlas().save(g("game_ui_timenumber.png"))
    infobox().save(g("game_ui_infobox.png"))
    for name, text in (("card", "CARDS"), ("undo", "UNDO"), ("move", "MOVES"), ("time", "TIME")):
        small_caption(text).save(g("game_text_%s.png" % name))
    timebar().save(g("game_ui_timebar.png"))
    stage_plate().save(g("game_ui_stagebg.png"))
    game_button("UNDO", icon_undo, "blue").save(g("game_button_undo.png"))
    game_button("HINT", icon_bulb, "gold").save(g("game_button_hint.png"))
    pause_button().save(g("game_button_pause.png"))
    item_button("LINE UP", icon_lineup, "green").save(g("game_button_lineup.png"))
    item_button("MOVE", icon_move, "purple").save(g("game_button_move.png"))
    select_frame().save(g("game_img_select.png"))
    focus_frame().save(g("game_img_focus.png"))
    mission_select().save(g("game_img_missionselect.png"))
    mission_success().save(g("game_img_missionsuccess.png"))
    label_pill(80, 28, "TARGET", (226, 56, 48), 13, pointer=True).save(g("game_img_targetcard.png"))
    label_pill(40, 20, "NEW", (226, 56, 48), 11).save(g("game_img_new.png"))
    line_marker().save(g("game_item_line.png"))
    move_marker().save(g("game_item_move.png"))
    stardust().save(os.path.join(out, "effect", "stardust.png"))
    print("game screen pictures written")


if __name__ == "__main__":
    main()
