#!/usr/bin/python3
"""Card faces card/card_S_N.png (S = suit + 1, N = number + 1, 1 = ace) and the back
card/card_0_0.png, 56 x 84; the same names and sizes for the other decks in card4/ (four
colours) and cardlarge/ (large index).

Suits: 0 spade and 3 club black, 1 heart and 2 diamond red (the two colour groups
of the game's rules). Only the top ~21 pixels of a card show in a column, so the
rank sits at the top left and the suit at the top right of that strip.
"""
import os
import sys

from PIL import Image

import art
from art import Canvas

W, H = 56, 84
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
FACE_TINT = {0: (226, 232, 246), 1: (250, 228, 226), 2: (252, 236, 220), 3: (226, 240, 228)}


# Four colours: the two rule groups stay apart by lightness too (black and green dark,
# red and blue light), so the alternating-colour rule still shows without hue.
FOUR_COLOURS = {0: art.SUIT_BLACK, 1: (240, 70, 60), 2: (40, 120, 235), 3: (0, 70, 30)}
DECKS = {"card": "classic", "card4": "four", "cardlarge": "large"}


def suit_color(suit, deck="classic"):
    if deck == "four":
        return FOUR_COLOURS[suit]
    return art.SUIT_RED if suit in (1, 2) else art.SUIT_BLACK


def body(c):
    c.rrect(0, 0, W, H, 5, fill=art.CARD_FACE + (255,), outline=art.CARD_EDGE + (255,), width=1)


def index_mark(suit, number, size, deck):
    """Small rank, upside down in the bottom-right corner."""
    c = Canvas(16, 14)
    col = suit_color(suit, deck) + (255,)
    c.text(8, 7, RANKS[number], size, fill=col, kind="cond", max_w=15)
    return c.img.rotate(180)


def face(suit, number, deck="classic"):
    c = Canvas(W, H)
    body(c)
    col = suit_color(suit, deck) + (255,)
    rank = RANKS[number]
    # top strip: rank left, suit right; the large index fills the strip (a third of the width
    # each at least)
    if deck == "large":
        c.text(1.5, 11.5, rank, 30, fill=col, kind="bold" if len(rank) == 1 else "cond", anchor="lm", max_w=29, max_h=20)
        art.draw_suit(c, suit, 45.5, 11.0, 19.0, color=col[:3])
    else:
        c.text(3.0, 11.0, rank, 19, fill=col, kind="cond", anchor="lm", max_w=27)
        art.draw_suit(c, suit, 45.5, 11.0, 14.5, color=col[:3])
    if number >= 10:
        tint = FACE_TINT[suit] + (255,)
        c.rrect(8, 24, 48, 70, 4, fill=tint, outline=col[:3] + (150,), width=1)
        c.text(28, 40, rank, 26, fill=col, kind="serif")
        art.draw_suit(c, suit, 28, 60, 14, color=col[:3])
    else:
        size = 40 if number == 0 else 32
        art.draw_suit(c, suit, 28, 51, size, color=col[:3])
    mark = index_mark(suit, number, 11, deck)
    c.img.alpha_composite(mark, (Canvas.s(W - 17), Canvas.s(H - 15)))
    return c


def back():
    c = Canvas(W, H)
    body(c)
    c.rrect(3, 3, W - 3, H - 3, 3.5, fill=(150, 30, 42, 255))
    # diamond lattice inside the inner panel
    lat = Canvas(W, H)
    step = 7
    for k in range(-H, W + H, step):
        lat.line([(k, 0), (k + H, H)], fill=(196, 70, 80, 255), width=1)
        lat.line([(k, H), (k + H, 0)], fill=(196, 70, 80, 255), width=1)
    mask = Canvas(W, H)
    mask.rrect(5, 5, W - 5, H - 5, 2.5, fill=(255, 255, 255, 255))
    lat_img = lat.img
    lat_img.putalpha(Image.composite(lat_img.getchannel("A"), Image.new("L", lat_img.size, 0),
                                     mask.img.getchannel("A")))
    c.paste(lat_img)
    c.rrect(5, 5, W - 5, H - 5, 2.5, outline=(236, 200, 120, 255), width=1)
    c.ellipse(16, 30, 40, 54, fill=(150, 30, 42, 255), outline=(236, 200, 120, 255), width=1.5)
    c.text(28, 42.5, "V", 15, fill=(246, 214, 130, 255), kind="serif")
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    for folder, deck in DECKS.items():
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for s in range(4):
            for n in range(13):
                face(s, n, deck).save(os.path.join(out, folder, "card_%d_%d.png" % (s + 1, n + 1)))
        back().save(os.path.join(out, folder, "card_0_0.png"))
    print("cards: 53 pictures in each of %d decks" % len(DECKS))


if __name__ == "__main__":
    main()
