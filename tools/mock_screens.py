#!/usr/bin/python3
"""Mock-ups of the game screens, put together from the pack at the positions the game
uses (tools/out/mock_*.png). Only for looking at the art in place; not shipped."""
import os
import random

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
A = os.path.join(ROOT, "assets")
W, H = 480, 800


def pic(name):
    return Image.open(os.path.join(A, name)).convert("RGBA")


def put(screen, name_or_img, x, y, anchor=(0.5, 0.5), scale=1.0):
    img = pic(name_or_img) if isinstance(name_or_img, str) else name_or_img
    if scale != 1.0:
        img = img.resize((int(img.width * scale), int(img.height * scale)), Image.LANCZOS)
    left = int(round(x - img.width * anchor[0]))
    top = int(round((H - y) - img.height * (1 - anchor[1])))
    screen.alpha_composite(img, (max(0, left), max(0, top)), (max(0, -left), max(0, -top)))


def text(screen, s, x, y, size, fill=(255, 255, 255), font="DejaVuSansMono-Bold.ttf"):
    f = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/" + font, size)
    ImageDraw.Draw(screen).text((x, H - y), s, font=f, fill=fill, anchor="mm")


def card_pos(c, r):
    cw, ch = 56, 84
    if r == 0:
        return (W / 2 + (cw + 2) * (c - 3) - (32 if c <= 3 else 26), H / 2 + 186)
    return (W / 2 + (cw + 4) * (c - 3) - 30, H / 2 + (ch - 59) * (4 - r) + 26)


def game(stage):
    s = pic("game/game_ui_background_%d.png" % (1 if stage else 0))
    box_w = pic("game/game_ui_infobox.png").width
    if stage:
        plate = pic("game/game_ui_stagebg.png")
        put(s, plate, plate.width / 2 + 8, H - 108)
        text(s, "12", plate.width / 2 + 40, H - 108, 20, (52, 99, 117), "DejaVuSerif-Bold.ttf")
        for i, dx in enumerate((-80, 0, 80)):
            put(s, "result/result_img_bigstardisable.png", W / 2 + dx, H - 101, scale=0.7)
            if i < 2:
                put(s, "result/result_img_bigstarenable.png", W / 2 + dx, H - 101, scale=0.7)
    else:
        put(s, "game/game_ui_time.png", W / 2, H - 102)
    for k, (cap) in enumerate(["time" if stage else "card", "undo", "move"]):
        x = W / 2 + (k - 1) * (box_w + 5)
        put(s, "game/game_ui_infobox.png", x, H - 146)
        if stage:
            bar = pic("game/game_ui_timebar.png")
            bar = bar.crop((0, 0, int(bar.width * (0.7 - 0.2 * k)), bar.height))
            put(s, bar, x - 72, H - 146, anchor=(0, 0.5))
        put(s, "game/game_text_%s.png" % cap, x - 40, H - 146 + 7)
    if not stage:
        atlas = pic("game/game_ui_timenumber.png")
        for lx, val in ((W / 2 - 37, "00"), (W / 2 + 15, "12"), (W / 2 + 68, "34")):
            img = Image.new("RGBA", (30, 25))
            for i, ch in enumerate(val):
                d = int(ch)
                img.alpha_composite(atlas.crop((15 * d, 0, 15 * d + 15, 25)), (15 * i, 0))
            img = img.resize((33, 25), Image.LANCZOS)
            put(s, img, lx, H - 114, anchor=(1, 0))
            if lx < W / 2 + 60:
                put(s, "result/result_img_colon.png", lx + 9, H - 114 + 12)
        text(s, "52", W / 2 - 120, H - 146, 26)
    else:
        text(s, "01:23", W / 2 - 130, H - 150, 22)
    text(s, "3", W / 2 + 40, H - 146, 26)
    text(s, "17", W / 2 + 190, H - 146, 26)
    put(s, "game/game_ui_cardzone_0.png", W / 2, H - 216)
    put(s, "game/game_button_pause.png", 0.9 * W, H - 102)
    for c in range(8):
        put(s, "game/game_bg_cardguideline.png", *card_pos(c, 1))
    rng = random.Random(3)
    deck = [(su, n) for su in range(4) for n in range(13)]
    rng.shuffle(deck)
    counts = [7, 7, 7, 7, 6, 6, 6, 6]
    k = 0
    last = []
    for c in range(8):
        for r in range(1, counts[c] + 1):
            su, n = deck[k]
            k += 1
            put(s, "card/card_%d_%d.png" % (su + 1, n + 1), *card_pos(c, r))
        last.append((c, counts[c]))
    put(s, "card/card_2_1.png", *card_pos(4, 0))
    put(s, "card/card_4_5.png", *card_pos(1, 0))
    put(s, "game/game_img_select.png", *card_pos(2, 7))
    hint = pic("game/game_button_hint.png")
    undo = pic("game/game_button_undo.png")
    gap = 0.52 * W
    total = hint.width + undo.width + gap
    y = undo.height / 2 + 5
    put(s, hint, W / 2 - total / 2 + hint.width / 2, y)
    put(s, undo, W / 2 + total / 2 - undo.width / 2, y)
    if stage:
        lu = pic("game/game_button_lineup.png")
        mv = pic("game/game_button_move.png")
        g = 0.01 * W
        total = lu.width + mv.width + g
        y = mv.height / 2 + 5
        put(s, lu, W / 2 - total / 2 + lu.width / 2, y)
        put(s, mv, W / 2 + total / 2 - mv.width / 2, y)
        text(s, "3/3", W / 2 - 40, 18, 15)
        text(s, "2/3", W / 2 + 77, 18, 15)
        put(s, "game/game_img_missionselect.png", *card_pos(5, 3))
        put(s, "game/game_img_targetcard.png", card_pos(6, 0)[0], card_pos(6, 0)[1] + 70)
    return s


def main():
    out = os.path.join(ROOT, "tools", "out")
    os.makedirs(out, exist_ok=True)
    both = Image.new("RGBA", (W * 2 + 10, H), (0, 0, 0, 255))
    both.paste(game(False), (0, 0))
    both.paste(game(True), (W + 10, 0))
    both.convert("RGB").save(os.path.join(out, "mock_game.png"))
    print("mock-ups in tools/out/")


if __name__ == "__main__":
    main()
