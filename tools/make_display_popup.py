#!/usr/bin/python3
"""Pictures of the display popup (assets/menu/display_*): the options popup's round button that
opens it (two fanned cards, no words), the blank key that the game writes a speed's name on,
and the frame around the chosen deck's preview."""
import os

import art
from art import Canvas

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "menu")


def entry():
    c = Canvas(60, 60)
    art.button(c, 3, 2, 57, 56, "green", r=27)
    for angle, dx, suit in ((-14, -6, 0), (12, 6, 1)):
        card = Canvas(20, 28)
        card.rrect(1, 1, 19, 27, 3, fill=art.CARD_FACE + (255,), outline=art.CARD_EDGE + (255,), width=1)
        art.draw_suit(card, suit, 10, 14, 11)
        img = card.img.rotate(-angle, expand=True, resample=3)
        c.img.alpha_composite(img, (Canvas.s(30 + dx) - img.width // 2, Canvas.s(28) - img.height // 2))
    return c


def key(w, h):
    c = Canvas(w, h)
    art.button(c, 3, 2, w - 3, h - 4, "blue", r=min(w, h) * 0.26)
    return c


def frame(w, h):
    c = Canvas(w, h)
    c.rrect(1.5, 1.5, w - 1.5, h - 1.5, 8, outline=(236, 200, 120, 255), width=3)
    return c


def main():
    entry().save(os.path.join(OUT, "display_entry.png"))
    key(110, 56).save(os.path.join(OUT, "display_key.png"))
    frame(72, 100).save(os.path.join(OUT, "display_frame.png"))
    print("display popup: 3 pictures")


if __name__ == "__main__":
    main()
