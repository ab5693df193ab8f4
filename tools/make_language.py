#!/usr/bin/python3
"""Localised pictures assets/language/NAME_L.png, L = 0 English, 1 Korean, 2 Japanese.
Latin captions use DejaVu Sans Bold, Korean and Japanese the Noto Sans CJK faces of the
same collection, so each script gets its own correct glyph shapes."""
import os
import sys

import art
from art import Canvas

# base name -> (size, kind, style, captions by language)
CAPTIONS = {
    "mainmenu_button_classic": ((160, 30), "caption", None, ("Classic", "클래식", "クラシック")),
    "mainmenu_button_stage": ((160, 30), "caption", None, ("Stage", "스테이지", "ステージ")),
    "mainmenu_button_stageselect": ((220, 60), "button", "gold", ("STAGE SELECT", "스테이지 선택", "ステージ選択")),
    "mainmenu_slide_achieve": ((220, 70), "slide", "purple", ("Achievements", "업적", "実績")),
    "mainmenu_slide_leader": ((220, 70), "slide", "green", ("Leaderboards", "순위표", "ランキング")),
    "popup_button_continue": ((220, 56), "button", "green", ("Continue", "계속하기", "続ける")),
    "popup_button_menu": ((220, 56), "button", "blue", ("Menu", "메뉴", "メニュー")),
    "popup_button_newgame": ((220, 56), "button", "gold", ("New Game", "새 게임", "新しいゲーム")),
    "popup_button_retry": ((220, 56), "button", "gold", ("Retry", "다시 하기", "リトライ")),
    "popup_button_soundon": ((220, 56), "button", "purple", ("Sound On", "사운드 켜기", "サウンド オン")),
    "popup_button_soundoff": ((220, 56), "button", "grey", ("Sound Off", "사운드 끄기", "サウンド オフ")),
    "popup_button_smallyes": ((120, 56), "button", "green", ("Yes", "예", "はい")),
    "popup_button_smallno": ((120, 56), "button", "red", ("No", "아니요", "いいえ")),
}
TITLE = ("Varnel", "바넬", "バーネル")
SUBTITLE = ("PATIENCE", "VARNEL · 카드 게임", "VARNEL · カードゲーム")


def caption(size, text, lang):
    w, h = size
    c = Canvas(w, h)
    c.text_shadowed(w / 2, h / 2, text, h * 0.68, kind="caption", lang=lang, stroke=1.3,
                    stroke_fill=(40, 30, 10, 255), max_w=w - 6, shadow_alpha=140)
    return c


def slide(size, style, text, lang):
    import make_pictures
    w, h = size
    c = Canvas(w, h)
    art.button(c, 3, 3, w - 3, h - 5, style, r=18)
    icon = make_pictures.icon_trophy if style == "purple" else make_pictures.icon_podium
    c.shadow(lambda t: icon(t, 36, 31, 36, (0, 0, 0, 255)), offset=(0, 1), blur=1, alpha=90)
    icon(c, 36, 31, 36, (255, 255, 255, 255))
    c.text_shadowed(130, 31, text, 21, kind="caption", lang=lang, stroke=1.2,
                    stroke_fill=art.darker(art.BUTTONS[style][1]) + (255,), max_w=140)
    return c


def title(lang):
    c = Canvas(360, 80)
    text = TITLE[lang]
    size = 50 if lang == 0 else 46
    main_y = 34
    c.text_shadowed(180, main_y, text, size, fill=(255, 218, 96, 255), kind="serif" if lang == 0 else "cjk",
                    lang=lang, stroke=2.6, stroke_fill=(96, 46, 8, 255), max_w=300, shadow_alpha=170)
    c.text(180, 68, SUBTITLE[lang], 12.5, fill=(255, 255, 255, 230), kind="caption", lang=lang, max_w=240)
    # small suit marks either side of the subtitle
    half = art.font("caption", 12.5, lang).getlength(SUBTITLE[lang]) / art.SS / 2
    for s, x in ((0, 180 - half - 24), (1, 180 - half - 10), (2, 180 + half + 10), (3, 180 + half + 24)):
        art.draw_suit(c, s, x, 68, 11, color=(255, 255, 255, 230) if s in (0, 3) else (255, 120, 110, 255))
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    d = os.path.join(out, "language")
    count = 0
    for lang in (0, 1, 2):
        title(lang).save(os.path.join(d, "mainmenu_img_title_%d.png" % lang))
        count += 1
        for base, (size, kind, style, texts) in CAPTIONS.items():
            if kind == "caption":
                c = caption(size, texts[lang], lang)
            elif kind == "slide":
                c = slide(size, style, texts[lang], lang)
            else:
                c = Canvas(*size)
                art.caption_button(c, 3, 2, size[0] - 3, size[1] - 4, texts[lang], style, lang=lang,
                                   size=(size[1] - 6) * 0.44)
            c.save(os.path.join(d, "%s_%d.png" % (base, lang)))
            count += 1
    print("localised pictures: %d" % count)


if __name__ == "__main__":
    main()
