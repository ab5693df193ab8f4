#!/usr/bin/python3
"""Draws the stage report's CSV: stage number against the share of winnable deals (left axis)
and the median length of the winning line (right axis).

Usage: plot_stages.py CSV PNG
"""
import csv
import sys

from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 1600, 760
LEFT, RIGHT, TOP, BOTTOM = 110, 110, 90, 110
SHARE_COLOUR = (32, 110, 200)
LINE_COLOUR = (220, 110, 30)
UNPLAYABLE_COLOUR = (200, 40, 40)
GRID = (228, 228, 232)
INK = (40, 40, 48)


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    try:
        return ImageFont.truetype("/usr/share/fonts/truetype/dejavu/" + name, size)
    except OSError:
        return ImageFont.load_default()


def nice_step(span, ticks):
    raw = span / max(1, ticks)
    for step in (1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000):
        if step >= raw:
            return step
    return raw


def read(path):
    rows = []
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            playable = row["playable"] == "1"
            rows.append((int(row["stage"]), playable,
                         float(row["winnable_share"]) * 100 if playable else None,
                         float(row["median_line_moves"]) if playable and int(row["won"]) > 0 else None))
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rows = read(sys.argv[1])
    if not rows:
        sys.exit("plot_stages: no stage in " + sys.argv[1])
    image = Image.new("RGB", (WIDTH, HEIGHT), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    small, label, title = font(16), font(19), font(24, bold=True)
    x0, x1, y0, y1 = LEFT, WIDTH - RIGHT, TOP, HEIGHT - BOTTOM
    last = max(r[0] for r in rows)
    longest = max([r[3] for r in rows if r[3] is not None] or [1])
    line_top = nice_step(longest, 5) * max(1, -(-longest // nice_step(longest, 5)))

    def x_of(stage):
        return x0 + (stage - 1) * (x1 - x0) / max(1, last - 1)

    # The top of both scales sits a little below the frame, so a series at 100 % stays visible.
    inner = y1 - y0 - 16

    def y_share(share):
        return y1 - share * inner / 100

    def y_line(moves):
        return y1 - moves * inner / line_top

    # Grid and axes: shares on the left, line lengths on the right, stages below.
    for share in range(0, 101, 20):
        y = y_share(share)
        draw.line([(x0, y), (x1, y)], fill=GRID, width=1)
        draw.text((x0 - 12, y), "%d %%" % share, font=small, fill=SHARE_COLOUR, anchor="rm")
        moves = line_top * share / 100
        draw.text((x1 + 12, y), "%g" % round(moves, 1), font=small, fill=LINE_COLOUR, anchor="lm")
    step = nice_step(last, 10)
    for stage in [1] + list(range(step, last + 1, step)):
        x = x_of(stage)
        draw.line([(x, y1), (x, y1 + 6)], fill=INK, width=1)
        draw.text((x, y1 + 10), str(stage), font=small, fill=INK, anchor="mt")
    draw.rectangle([x0, y0, x1, y1], outline=INK, width=2)

    # Unplayable stage lines: a red tick on the floor.
    for stage, playable, _, _ in rows:
        if not playable:
            x = x_of(stage)
            draw.line([(x, y1 - 14), (x, y1)], fill=UNPLAYABLE_COLOUR, width=3)

    def series(values, y_of, colour):
        points = [(x_of(s), y_of(v)) for s, _, v, _ in values if v is not None]
        run = []
        for s, _, v, _ in values:
            if v is None:
                if len(run) > 1:
                    draw.line(run, fill=colour, width=2, joint="curve")
                run = []
            else:
                run.append((x_of(s), y_of(v)))
        if len(run) > 1:
            draw.line(run, fill=colour, width=2, joint="curve")
        for x, y in points:
            draw.ellipse([x - 2.5, y - 2.5, x + 2.5, y + 2.5], fill=colour)

    series([(s, p, m, None) for s, p, _, m in rows], y_line, LINE_COLOUR)
    series(rows, y_share, SHARE_COLOUR)

    draw.text((WIDTH / 2, 30), "Stages: winnable deals and winning-line length", font=title, fill=INK, anchor="mt")
    draw.text(((x0 + x1) / 2, HEIGHT - 40), "stage number", font=label, fill=INK, anchor="mm")
    share_axis = Image.new("RGBA", (400, 30), (255, 255, 255, 0))
    ImageDraw.Draw(share_axis).text((200, 15), "winnable deals", font=label, fill=SHARE_COLOUR, anchor="mm")
    share_axis = share_axis.rotate(90, expand=True)
    image.paste(share_axis, (18, int((y0 + y1) / 2 - 200)), share_axis)
    line_axis = Image.new("RGBA", (400, 30), (255, 255, 255, 0))
    ImageDraw.Draw(line_axis).text((200, 15), "median winning line (moves)", font=label, fill=LINE_COLOUR,
                                   anchor="mm")
    line_axis = line_axis.rotate(-90, expand=True)
    image.paste(line_axis, (WIDTH - 48, int((y0 + y1) / 2 - 200)), line_axis)

    # Legend, top left inside the plot.
    lx, ly = x0 + 18, y_share(72)
    draw.rectangle([lx - 8, ly - 8, lx + 330, ly + 62 + (22 if any(not r[1] for r in rows) else 0)],
                   fill=(255, 255, 255), outline=GRID)
    draw.line([(lx, ly + 10), (lx + 34, ly + 10)], fill=SHARE_COLOUR, width=3)
    draw.text((lx + 44, ly + 10), "share of deals winnable", font=small, fill=INK, anchor="lm")
    draw.line([(lx, ly + 36), (lx + 34, ly + 36)], fill=LINE_COLOUR, width=3)
    draw.text((lx + 44, ly + 36), "median winning line, moves", font=small, fill=INK, anchor="lm")
    if any(not r[1] for r in rows):
        draw.line([(lx + 17, ly + 52), (lx + 17, ly + 68)], fill=UNPLAYABLE_COLOUR, width=3)
        draw.text((lx + 44, ly + 60), "stage line no deal can carry out", font=small, fill=INK, anchor="lm")
    image.save(sys.argv[2])


if __name__ == "__main__":
    main()
