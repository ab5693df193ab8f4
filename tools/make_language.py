#!/usr/bin/python3
"""Localised pictures assets/language/NAME_L.png for every language number L of the word
tables (0 English ... 15 Turkish, the order of art.LANGUAGES). Each script gets a face with its
own glyph shapes: DejaVu Sans Bold for Latin, Cyrillic and Vietnamese, the Noto Sans CJK faces
of one collection for Korean, Japanese and both Chinese, Noto Sans Thai and Devanagari.
Every caption shrinks until it fits its picture; a picture keeps its English size in every
language, because the game places it by that size."""
import os
import sys

import art
from art import Canvas

# Captions in language order: en, ko, ja, zh-Hant, es, ru, pt, de, fr, zh-Hans, it, th, id, vi, hi, tr.
# Button captions are written in capitals where the script has them (art.caps), so every
# button of a screen has one style. The sound buttons show the state, not the action.
WORDS = {
    "classic": ("Classic", "클래식", "クラシック", "經典", "Clásico", "Классика", "Clássico", "Klassisch",
                "Classique", "经典", "Classica", "คลาสสิก", "Klasik", "Cổ điển", "क्लासिक", "Klasik"),
    "stage": ("Stage", "스테이지", "ステージ", "關卡", "Niveles", "Уровни", "Fases", "Level", "Niveaux", "关卡",
              "Livelli", "ด่าน", "Tahap", "Màn chơi", "स्टेज", "Bölüm"),
    "stageselect": ("Stage select", "스테이지 선택", "ステージ選択", "選擇關卡", "Elegir nivel", "Выбор уровня",
                    "Escolher fase", "Level wählen", "Choisir niveau", "选择关卡", "Scegli livello",
                    "เลือกด่าน", "Pilih tahap", "Chọn màn", "स्टेज चुनें", "Bölüm seç"),
    "achieve": ("Achievements", "업적", "実績", "成就", "Logros", "Достижения", "Conquistas", "Erfolge",
                "Succès", "成就", "Obiettivi", "ความสำเร็จ", "Pencapaian", "Thành tích", "उपलब्धियाँ",
                "Başarılar"),
    "leader": ("Leaderboards", "순위표", "ランキング", "排行榜", "Clasificación", "Рейтинг", "Classificação",
               "Bestenliste", "Classement", "排行榜", "Classifica", "อันดับ", "Papan peringkat",
               "Bảng xếp hạng", "लीडरबोर्ड", "Liderlik tablosu"),
    "continue": ("Continue", "계속하기", "続ける", "繼續", "Continuar", "Продолжить", "Continuar", "Weiter",
                 "Continuer", "继续", "Continua", "เล่นต่อ", "Lanjutkan", "Tiếp tục", "जारी रखें", "Devam et"),
    "menu": ("Menu", "메뉴", "メニュー", "選單", "Menú", "Меню", "Menu", "Menü", "Menu", "菜单", "Menu",
             "เมนู", "Menu", "Menu", "मेनू", "Menü"),
    "newgame": ("New game", "새 게임", "新しいゲーム", "新遊戲", "Nueva partida", "Новая игра", "Novo jogo",
                "Neues Spiel", "Nouvelle partie", "新游戏", "Nuova partita", "เกมใหม่", "Permainan baru",
                "Ván mới", "नया खेल", "Yeni oyun"),
    "retry": ("Retry", "다시 하기", "リトライ", "重試", "Reintentar", "Заново", "Repetir", "Nochmal", "Rejouer",
              "重试", "Riprova", "เล่นอีกครั้ง", "Ulangi", "Chơi lại", "फिर से खेलें", "Tekrar dene"),
    "soundon": ("Sound on", "사운드 켬", "サウンド オン", "音效：開", "Sonido activado", "Звук вкл.",
                "Som ligado", "Ton an", "Son activé", "音效：开", "Audio attivo", "เสียงเปิด", "Suara aktif",
                "Âm thanh: bật", "ध्वनि: चालू", "Ses açık"),
    "soundoff": ("Sound off", "사운드 끔", "サウンド オフ", "音效：關", "Sonido desactivado", "Звук выкл.",
                 "Som desligado", "Ton aus", "Son désactivé", "音效：关", "Audio disattivo", "เสียงปิด",
                 "Suara mati", "Âm thanh: tắt", "ध्वनि: बंद", "Ses kapalı"),
    "yes": ("Yes", "예", "はい", "是", "Sí", "Да", "Sim", "Ja", "Oui", "是", "Sì", "ใช่", "Ya", "Có", "हाँ",
            "Evet"),
    "no": ("No", "아니요", "いいえ", "否", "No", "Нет", "Não", "Nein", "Non", "否", "No", "ไม่", "Tidak",
           "Không", "नहीं", "Hayır"),
}
# The title: the game's name, in Korean and Japanese letters there, and what kind of game it is.
TITLE = ("Varnel", "바넬", "バーネル") + ("Varnel",) * (art.LANGUAGES - 3)
SUBTITLE = ("PATIENCE", "VARNEL · 카드 게임", "VARNEL · カードゲーム", "紙牌接龍", "SOLITARIO", "ПАСЬЯНС",
            "PACIÊNCIA", "KARTENSPIEL", "RÉUSSITE", "纸牌接龙", "SOLITARIO", "เกมไพ่", "PERMAINAN KARTU",
            "TRÒ CHƠI BÀI", "ताश का खेल", "KART OYUNU")

# base name -> (size, kind, style, word)
CAPTIONS = {
    "mainmenu_button_classic": ((160, 30), "caption", None, "classic"),
    "mainmenu_button_stage": ((160, 30), "caption", None, "stage"),
    "mainmenu_button_stageselect": ((220, 60), "button", "gold", "stageselect"),
    "mainmenu_slide_achieve": ((220, 70), "slide", "purple", "achieve"),
    "mainmenu_slide_leader": ((220, 70), "slide", "green", "leader"),
    "popup_button_continue": ((220, 56), "button", "green", "continue"),
    "popup_button_menu": ((220, 56), "button", "blue", "menu"),
    "popup_button_newgame": ((220, 56), "button", "gold", "newgame"),
    "popup_button_retry": ((220, 56), "button", "gold", "retry"),
    # both sound states in one colour: the caption tells the state, and neither looks disabled
    "popup_button_soundon": ((220, 56), "button", "purple", "soundon"),
    "popup_button_soundoff": ((220, 56), "button", "purple", "soundoff"),
    "popup_button_smallyes": ((120, 56), "button", "green", "yes"),
    "popup_button_smallno": ((120, 56), "button", "red", "no"),
}


def words(word, lang):
    return art.caps(WORDS[word][lang], lang)


def caption(size, text, lang):
    w, h = size
    c = Canvas(w, h)
    c.text_shadowed(w / 2, h / 2, text, h * 0.68, kind="caption", lang=lang, stroke=1.3,
                    stroke_fill=(40, 30, 10, 255), max_w=w - 6, max_h=h - 2, shadow_alpha=140)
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
                    stroke_fill=art.darker(art.BUTTONS[style][1]) + (255,), max_w=140, max_h=h - 16)
    return c


def title(lang):
    c = Canvas(360, 80)
    text = TITLE[lang]
    latin = lang not in (1, 2)
    size = 50 if latin else 46
    main_y = 34
    c.text_shadowed(180, main_y, text, size, fill=(255, 218, 96, 255), kind="serif" if latin else "cjk",
                    lang=lang, stroke=2.6, stroke_fill=(96, 46, 8, 255), max_w=300, shadow_alpha=170)
    sub = c.text(180, 68, SUBTITLE[lang], 12.5, fill=(255, 255, 255, 230), kind="caption", lang=lang,
                 max_w=240, max_h=16)
    # small suit marks either side of the subtitle
    half = art.font("caption", sub, lang).getlength(SUBTITLE[lang]) / art.SS / 2
    for s, x in ((0, 180 - half - 24), (1, 180 - half - 10), (2, 180 + half + 10), (3, 180 + half + 24)):
        art.draw_suit(c, s, x, 68, 11, color=(255, 255, 255, 230) if s in (0, 3) else (255, 120, 110, 255))
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    d = os.path.join(out, "language")
    count = 0
    for lang in range(art.LANGUAGES):
        title(lang).save(os.path.join(d, "mainmenu_img_title_%d.png" % lang))
        count += 1
        for base, (size, kind, style, word) in CAPTIONS.items():
            text = words(word, lang)
            if kind == "caption":
                c = caption(size, text, lang)
            elif kind == "slide":
                c = slide(size, style, text, lang)
            else:
                c = Canvas(*size)
                art.caption_button(c, 3, 2, size[0] - 3, size[1] - 4, text, style, lang=lang,
                                   size=(size[1] - 6) * 0.44)
            c.save(os.path.join(d, "%s_%d.png" % (base, lang)))
            count += 1
    print("localised pictures: %d" % count)


if __name__ == "__main__":
    main()
