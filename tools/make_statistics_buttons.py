#!/usr/bin/python3
"""Round buttons of the options popup and the classic result: the statistics screen's (three
bars) and the deal of the day's (a calendar leaf with a sun), the same size as the '#' button."""
import os

import art
from art import Canvas

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "menu")
WHITE = (255, 255, 255, 255)


def bars(c, style):
    def draw(t, col):
        for i, h in enumerate((14, 24, 18)):
            x = 17 + i * 9.5
            t.rrect(x, 40 - h, x + 7, 40, 1.5, fill=col)
        t.line([(14, 42), (46, 42)], fill=col, width=2.5)

    c.shadow(lambda t: draw(t, (0, 0, 0, 255)), offset=(0, 1), blur=1, alpha=80)
    draw(c, WHITE)


def calendar(c):
    def draw(t, col, hole):
        t.rrect(16, 16, 44, 42, 4, fill=col)
        t.rrect(19, 24, 41, 39, 2, fill=hole)
        t.line([(23, 13), (23, 19)], fill=col, width=3)
        t.line([(37, 13), (37, 19)], fill=col, width=3)

    c.shadow(lambda t: draw(t, (0, 0, 0, 255), (0, 0, 0, 255)), offset=(0, 1), blur=1, alpha=80)
    draw(c, WHITE, art.BUTTONS["orange"][1] + (255,) if "orange" in art.BUTTONS else (240, 150, 40, 255))
    c.polygon(art.star_points(30, 31.5, 6.5), fill=WHITE)


def main():
    for style, name in (("blue", "stats_entry.png"),):
        entry = Canvas(60, 60)
        art.button(entry, 3, 2, 57, 56, style, r=27)
        bars(entry, style)
        entry.save(os.path.join(OUT, name))
    style = "orange" if "orange" in art.BUTTONS else "red"
    entry = Canvas(60, 60)
    art.button(entry, 3, 2, 57, 56, style, r=27)
    calendar(entry)
    entry.save(os.path.join(OUT, "daily_entry.png"))


if __name__ == "__main__":
    main()
