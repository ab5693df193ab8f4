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


def put_bottom_pair(screen, left_name, right_name, gap):
    """Two pictures `gap` apart, centred as a pair, 5 above the bottom (by the right one's height)."""
    left, right = pic(left_name), pic(right_name)
    total = left.width + right.width + gap
    y = right.height / 2 + 5
    put(screen, left, W / 2 - total / 2 + left.width / 2, y)
    put(screen, right, W / 2 + total / 2 - right.width / 2, y)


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
        text(s, "12", plate.width / 2 + 40, H - 108, 20, (40, 80, 96), "DejaVuSerif-Bold.ttf")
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
    put_bottom_pair(s, "game/game_button_hint.png", "game/game_button_undo.png", 0.52 * W)
    if stage:
        put_bottom_pair(s, "game/game_button_lineup.png", "game/game_button_move.png", 0.01 * W)
        text(s, "3/3", W / 2 - 40, 18, 15)
        text(s, "2/3", W / 2 + 77, 18, 15)
        put(s, "game/game_img_missionselect.png", *card_pos(5, 3))
        put(s, "game/game_img_targetcard.png", card_pos(6, 0)[0], card_pos(6, 0)[1] + 70)
    return s


def nine(name, w, h):
    src = pic(name)
    out = Image.new("RGBA", (w, h))
    cuts_x = [(0, 18, 0, 18), (18, 30, 18, w - 18), (30, 48, w - 18, w)]
    for sx0, sx1, dx0, dx1 in cuts_x:
        for sy0, sy1, dy0, dy1 in cuts_x[:0] or [(0, 18, 0, 18), (18, 30, 18, h - 18), (30, 48, h - 18, h)]:
            part = src.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR)
            out.alpha_composite(part, (dx0, dy0))
    return out


def main_menu(lang):
    s = pic("menu/main_img_bg.png")
    put(s, "language/mainmenu_img_title_%d.png" % lang, W / 2, 0.63 * H)
    bottom = pic("menu/mainmenu_ui_bottom.png")
    put(s, bottom.resize((bottom.width, int(bottom.height * 0.8))), W / 2, 0.8 * bottom.height / 2)
    put(s, "menu/mainmenu_button_back.png", 0.1 * W, H - 102)
    put(s, "menu/mainmenu_sidebar_option.png", 0.9 * W, H - 102)
    put(s, "more/more_480x800.webp", 0.1 * W, 37)
    put(s, "menu/mainmenu_sidebar_share.png", 0.36 * W, 33)
    put(s, "menu/mainmenu_btn_facebook.png", 0.64 * W, 33)
    put(s, "menu/mainmenu_side_control.png", 0.9 * W, 33)
    put(s, "language/mainmenu_button_classicbg.png", W / 2 - 102, 0.478 * H)
    put(s, "language/mainmenu_button_classic_%d.png" % lang, W / 2 - 102, 0.478 * H - 77)
    put(s, "language/mainmenu_button_stagebg.png", W / 2 + 102, 0.478 * H)
    put(s, "language/mainmenu_button_stage_%d.png" % lang, W / 2 + 102, 0.478 * H - 77)
    put(s, "menu/mainmenu_button_leader.png", W / 2 - 102, 0.275 * H)
    put(s, "menu/mainmenu_button_achieve.png", W / 2 + 102, 0.275 * H)
    put(s, "menu/menumenu_btn_moregame.png", 0.5 * W, 0.165 * H)
    return s


def stage_select():
    s = pic("stageselect/stageselect_img_bg.png")
    put(s, "stageselect/stageselect_img_topbg.png", W / 2, H - 78)
    put(s, "menu/mainmenu_button_back.png", 0.1 * W, H - 102)
    text(s, "23/1500", 0.86 * W + 5, H - 102, 18, font="DejaVuSans-Bold.ttf")
    bottom = pic("menu/mainmenu_ui_bottom.png")
    b = 0.4 * bottom.height
    put(s, bottom.resize((bottom.width, int(bottom.height * 0.8))), W / 2, b)
    put(s, "stageselect/stageselect_button_doubleleft.png", 0.18 * W - 30, b - 5)
    put(s, "stageselect/stageselect_button_left.png", 0.18 * W + 30, b - 5)
    put(s, "stageselect/stageselect_button_right.png", 0.82 * W - 30, b - 5)
    put(s, "stageselect/stageselect_button_doubleright.png", 0.82 * W + 30, b - 5)
    put(s, "stageselect/stageselect_img_ttfbg.png", W / 2, b - 5)
    text(s, "1/32", W / 2, b - 5, 20, font="DejaVuSans-Bold.ttf")
    for k in range(16):
        x = 72 + (k % 4) * 112
        y = H - 200 - (k // 4) * 140
        n = k + 1
        if n <= 9:
            put(s, "stageselect/stageselect_img_card.png", x, y)
            text(s, str(n), x, y + 6, 30, (135, 135, 135) if n < 9 else (0, 0, 0), "DejaVuSerif-Bold.ttf")
            if n < 9:
                for i in range(1 + n % 3):
                    put(s, "stageselect/stageselect_img_star.png", x - 27 + 27 * i, y - 31)
            else:
                put(s, "game/game_img_new.png", x + 30, y + 40)
        else:
            put(s, "stageselect/stageselect_img_unclearcard.png", x, y)
    return s


def result():
    s = game(True)
    dim = Image.new("RGBA", (W, H), (0, 0, 0, 150))
    s.alpha_composite(dim)
    s.alpha_composite(dim)
    put(s, "result/result_text_result.png", 0.5 * W, 0.85 * H)
    for i, dx in enumerate((-80, 0, 80)):
        put(s, "result/result_img_bigstardisable.png", 0.5 * W + dx, 0.78 * H)
        if i < 2:
            put(s, "result/result_img_bigstarenable.png", 0.5 * W + dx, 0.78 * H)
    put(s, nine("menu/global_popup_bg.png", 400, 300), 0.5 * W, 0.5 * H + 30)
    grey, grey2 = (100, 100, 100), (150, 150, 150)
    f = "DejaVuSans.ttf"
    text(s, "Record", 0.54 * W, 0.6 * H + 30, 26, grey, f)
    text(s, "/", 0.67 * W, 0.6 * H + 30, 26, grey, f)
    text(s, "Mission", 0.78 * W, 0.6 * H + 27, 20, grey2, f)
    put(s, "result/result_bg_line.png", 0.5 * W, 0.58 * H + 30)
    for k, (name, rec, mis, star) in enumerate((("Time", "01:23", "04:59", True), ("Undo", "3", "15", True),
                                                 ("Move", "117", "107", False))):
        y = 0.52 * H + 30 - 50 * k
        text(s, name, 0.3 * W, y, 24, grey, f)
        text(s, rec, 0.54 * W, y, 24, grey, f)
        text(s, "/", 0.67 * W, y, 24, grey, f)
        text(s, mis, 0.78 * W, y, 20, grey2, f)
        put(s, "result/result_img_smallstar%s.png" % ("enable" if star else "disable"), 0.3 * W - 60, y + 4)
        put(s, "result/result_bg_line.png", 0.5 * W, y - 25)
    put(s, "result/result_img_share.png", 0.88 * W, 0.765 * H)
    y = 0.18 * H
    put(s, "language/popup_button_retry_0.png", W / 2, y + 80)
    put(s, "language/mainmenu_button_stageselect_0.png", W / 2, y)
    put(s, "result/result_button_next.png", W / 2, y - 80)
    return s


def main():
    out = os.path.join(ROOT, "tools", "out")
    os.makedirs(out, exist_ok=True)
    both = Image.new("RGBA", (W * 2 + 10, H), (0, 0, 0, 255))
    both.paste(game(False), (0, 0))
    both.paste(game(True), (W + 10, 0))
    both.convert("RGB").save(os.path.join(out, "mock_game.png"))
    menus = Image.new("RGBA", (W * 3 + 20, H), (0, 0, 0, 255))
    for i, lang in enumerate((0, 1, 2)):
        menus.paste(main_menu(lang), (i * (W + 10), 0))
    menus.convert("RGB").save(os.path.join(out, "mock_menu.png"))
    other = Image.new("RGBA", (W * 2 + 10, H), (0, 0, 0, 255))
    other.paste(stage_select(), (0, 0))
    other.paste(result(), (W + 10, 0))
    other.convert("RGB").save(os.path.join(out, "mock_stages_result.png"))
    print("mock-ups in tools/out/")


if __name__ == "__main__":
    main()
