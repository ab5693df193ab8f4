#!/usr/bin/python3
"""The card decks and the HUD under the three common kinds of colour blindness.

Simulation: Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of
Color Vision Deficiency", IEEE TVCG 15(6), 2009, matrices at severity 1.0, applied to linear
sRGB. Colour difference: CIEDE2000 (Sharma, Wu and Dalal 2005 formulation). Contrast: WCAG 2
relative luminance and contrast ratio.

  colour_vision_test.py SOURCE_DIR             run the checks on SOURCE_DIR/assets (exit 1 on a failure)
  colour_vision_test.py --simulate IN OUTDIR   write IN as each kind sees it (OUTDIR/NAME_KIND.png)
"""
import math
import os
import sys

from PIL import Image

MACHADO = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}
VISIONS = ["normal"] + list(MACHADO)

# Two suit marks must tell apart at a glance, small and side by side: ΔE00 of about 2 is a
# just-noticeable difference for large patches, so we ask several times that for small glyphs.
SUIT_DELTA_E = 12.0
EDGE_CONTRAST = 3.0  # WCAG 2 non-text contrast (1.4.11)
TEXT_CONTRAST = 4.5  # WCAG 2 text contrast (1.4.3)

DECKS = {"card": "classic", "card4": "four", "cardlarge": "large"}
SUIT_NAMES = ["spade", "heart", "diamond", "club"]
RED_GROUP = (1, 2)


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(v):
    v = min(max(v, 0.0), 1.0)
    v = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(round(v * 255))


def simulate(rgb, vision):
    if vision == "normal":
        return tuple(rgb[:3])
    m = MACHADO[vision]
    lin = [to_linear(float(c)) for c in rgb[:3]]
    return tuple(to_srgb(sum(m[i][j] * lin[j] for j in range(3))) for i in range(3))


def luminance(rgb):
    r, g, b = (to_linear(float(c)) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def lab(rgb):
    r, g, b = (to_linear(float(c)) for c in rgb[:3])
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def delta_e2000(c1, c2):
    L1, a1, b1 = lab(c1)
    L2, a2, b2 = lab(c2)
    C1, C2 = math.hypot(a1, b1), math.hypot(a2, b2)
    Cm = (C1 + C2) / 2
    G = 0.5 * (1 - math.sqrt(Cm ** 7 / (Cm ** 7 + 25 ** 7)))
    a1p, a2p = (1 + G) * a1, (1 + G) * a2
    C1p, C2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if C1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if C2p else 0.0
    dLp, dCp = L2 - L1, C2p - C1p
    if C1p * C2p == 0:
        dhp = 0.0
    elif abs(h2p - h1p) <= 180:
        dhp = h2p - h1p
    else:
        dhp = h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360
    dHp = 2 * math.sqrt(C1p * C2p) * math.sin(math.radians(dhp / 2))
    Lm, Cmp = (L1 + L2) / 2, (C1p + C2p) / 2
    if C1p * C2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    else:
        hm = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    T = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    dtheta = 30 * math.exp(-(((hm - 275) / 25) ** 2))
    Rc = 2 * math.sqrt(Cmp ** 7 / (Cmp ** 7 + 25 ** 7))
    Sl = 1 + 0.015 * (Lm - 50) ** 2 / math.sqrt(20 + (Lm - 50) ** 2)
    Sc, Sh = 1 + 0.045 * Cmp, 1 + 0.015 * Cmp * T
    Rt = -math.sin(math.radians(2 * dtheta)) * Rc
    return math.sqrt((dLp / Sl) ** 2 + (dCp / Sc) ** 2 + (dHp / Sh) ** 2 + Rt * (dCp / Sc) * (dHp / Sh))


def over(top, bottom):
    a = top[3] / 255.0 if len(top) > 3 else 1.0
    return tuple(round(top[i] * a + bottom[i] * (1 - a)) for i in range(3))


def median_colour(pixels):
    pixels = sorted(pixels, key=luminance)
    return pixels[len(pixels) // 2] if pixels else None


def opaque_median(path, brightest=False):
    """The ink of a caption picture: the median of its fully opaque pixels (the brightest half
    when the picture has a dark outline around light letters)."""
    im = Image.open(path).convert("RGBA")
    px = [p for p in im.getdata() if p[3] == 255]
    if brightest:
        px = sorted(px, key=luminance)[len(px) // 2:]
    return median_colour(px)


class Checks:
    def __init__(self):
        self.failures, self.count = [], 0

    def expect(self, ok, text):
        self.count += 1
        if not ok:
            self.failures.append(text)


def suit_ink(path):
    """The ink of the five's centre pip (a solid patch of the suit colour)."""
    return Image.open(path).convert("RGBA").getpixel((28, 51))


def felt_colour(assets):
    im = Image.open(os.path.join(assets, "game", "game_ui_background_0.png")).convert("RGB")
    return median_colour(list(im.crop((0, 300, im.width, 700)).getdata()))


def check_decks(assets, checks):
    felt = felt_colour(assets)
    face = Image.open(os.path.join(assets, "card", "card_1_5.png")).convert("RGBA").getpixel((28, 30))
    for folder, deck in DECKS.items():
        inks = [suit_ink(os.path.join(assets, folder, "card_%d_5.png" % (s + 1))) for s in range(4)]
        for s, ink in enumerate(inks):
            checks.expect(delta_e2000(ink, face) > 30, "%s: the %s pip %s is no ink on the face" % (deck, SUIT_NAMES[s], ink))
        for vision in VISIONS:
            seen = [simulate(c, vision) for c in inks]
            for a in range(4):
                for b in range(a + 1, 4):
                    same_group = (a in RED_GROUP) == (b in RED_GROUP)
                    if deck != "four" and same_group:
                        continue  # one colour for the group: the shapes tell these apart
                    d = delta_e2000(seen[a], seen[b])
                    checks.expect(d >= SUIT_DELTA_E, "%s deck, %s: %s %s and %s %s differ by only ΔE00 %.1f" % (
                        deck, vision, SUIT_NAMES[a], seen[a], SUIT_NAMES[b], seen[b], d))
            if deck == "four":
                # the rule's two groups apart by lightness alone
                light = min(lab(seen[s])[0] for s in RED_GROUP)
                dark = max(lab(seen[s])[0] for s in (0, 3))
                checks.expect(light - dark >= 10, "four deck, %s: the red group (L %.0f) is not lighter than the black "
                              "group (L %.0f) by 10" % (vision, light, dark))
            # the card's outline against the felt, and the face behind it
            card = Image.open(os.path.join(assets, folder, "card_1_1.png")).convert("RGBA")
            edge = simulate(over(card.getpixel((0, card.height // 2)), felt), vision)
            inner = simulate(card.getpixel((3, card.height // 2)), vision)
            felt_seen = simulate(felt, vision)
            ratio = max(contrast(edge, felt_seen), contrast(inner, felt_seen))
            checks.expect(ratio >= EDGE_CONTRAST, "%s deck, %s: the card edge %s on felt %s has contrast %.2f" % (
                deck, vision, edge, felt_seen, ratio))


def stage_number_colour(source):
    """The stage number label's colour, as the HUD's layout sets it."""
    import re
    text = open(os.path.join(source, "hud", "GameUILayout.cpp"), encoding="utf-8").read()
    m = re.search(r"stageNumberLabel->setColor\(eng::Color3B\((\d+), (\d+), (\d+)\)\)", text)
    return tuple(int(v) for v in m.groups()) if m else None


def ink_height(card, box, face):
    """Rows of `box` (x0, y0, x1, y1) that hold ink: pixels far from the face colour."""
    rows = [y for y in range(box[1], box[3])
            if any(delta_e2000(card.getpixel((x, y)), face) > 25 for x in range(box[0], box[2]))]
    return rows[-1] - rows[0] + 1 if rows else 0


def check_large_index(assets, checks):
    """The large-index deck: its rank and its suit mark at the top each at least a third of
    the card's width tall (the classic deck's are smaller, which shows the measure works)."""
    for folder, must_pass in (("cardlarge", True), ("card", False)):
        for s in range(4):
            for n in range(13):
                card = Image.open(os.path.join(assets, folder, "card_%d_%d.png" % (s + 1, n + 1))).convert("RGB")
                face = card.getpixel((28, 22))
                third = card.width / 3
                rank = ink_height(card, (1, 1, 33, 23), face)
                suit = ink_height(card, (35, 1, card.width - 1, 23), face)
                big = rank >= third and suit >= third
                checks.expect(big == must_pass, "%s %s %d: index %d px, suit %d px; a third of the width is %.1f" % (
                    folder, SUIT_NAMES[s], n + 1, rank, suit, third))


def hud_pairs(assets, source):
    """(what, text colour, panel colour) of the HUD's words and numbers on their panels."""
    felt = felt_colour(assets)
    g = lambda name: os.path.join(assets, "game", name)
    infobox = Image.open(g("game_ui_infobox.png")).convert("RGBA")
    box = over(infobox.getpixel((infobox.width * 3 // 4, infobox.height // 2)), felt)
    clock = Image.open(g("game_ui_time.png")).convert("RGBA")
    clock_panel = over(clock.getpixel((clock.width // 2, clock.height // 2)), felt)
    plate = Image.open(g("game_ui_stagebg.png")).convert("RGBA")
    plate_panel = over(plate.getpixel((plate.width * 2 // 3, plate.height // 2)), felt)
    pairs = [("counter numbers (white labels)", (255, 255, 255), box),
             ("clock digits", opaque_median(g("game_ui_timenumber.png"), brightest=True), clock_panel),
             ("stage number label", stage_number_colour(source) or (0, 0, 0), plate_panel)]
    for caption in ("game_text_card.png", "game_text_undo.png", "game_text_move.png", "game_text_time.png"):
        pairs.append(("caption " + caption, opaque_median(g(caption), brightest=True), box))
    return pairs


def check_hud(assets, source, checks):
    checks.expect(stage_number_colour(source) is not None, "the stage number's colour is not found in GameUILayout.cpp")
    for what, text, panel in hud_pairs(assets, source):
        for vision in VISIONS:
            ratio = contrast(simulate(text, vision), simulate(panel, vision))
            checks.expect(ratio >= TEXT_CONTRAST, "HUD %s, %s: text %s on panel %s has contrast %.2f" % (
                what, vision, text, panel, ratio))


def simulate_file(src, outdir):
    im = Image.open(src).convert("RGB")
    name = os.path.splitext(os.path.basename(src))[0]
    cache = {}
    for vision in MACHADO:
        out = im.copy()
        data = []
        for p in im.getdata():
            if p not in cache:
                cache[p] = {}
            if vision not in cache[p]:
                cache[p][vision] = simulate(p, vision)
            data.append(cache[p][vision])
        out.putdata(data)
        out.save(os.path.join(outdir, "%s_%s.png" % (name, vision)))


def self_test(checks):
    # Known values: CIEDE2000 pair 1 of Sharma et al. (ΔE 2.0425); WCAG black on white is 21:1;
    # a dichromat sees pure red and a matching dark yellow-green alike.
    d = delta_e2000_lab((50.0, 2.6772, -79.7751), (50.0, 0.0, -82.7485))
    checks.expect(abs(d - 2.0425) < 1e-3, "CIEDE2000 of Sharma's pair 1 is %.4f, not 2.0425" % d)
    checks.expect(abs(contrast((0, 0, 0), (255, 255, 255)) - 21.0) < 1e-9, "black on white is not 21:1")
    red, green = simulate((255, 0, 0), "protanopia"), simulate((0, 255, 0), "protanopia")
    checks.expect(abs(red[0] - red[1]) < 40 and abs(green[0] - green[1]) < 60,
                  "protanopia does not put red %s and green %s on the yellow-blue axis" % (red, green))


def delta_e2000_lab(l1, l2):
    """CIEDE2000 of two Lab colours (for the self test): through a stand-in lab()."""
    global lab
    saved = lab
    table = {(0,): l1, (1,): l2}
    lab = lambda c: table[c]
    try:
        return delta_e2000((0,), (1,))
    finally:
        lab = saved


def main(argv):
    if len(argv) == 4 and argv[1] == "--simulate":
        simulate_file(argv[2], argv[3])
        return 0
    if len(argv) != 2:
        print(__doc__)
        return 2
    checks = Checks()
    assets = os.path.join(argv[1], "assets")
    self_test(checks)
    check_decks(assets, checks)
    check_large_index(assets, checks)
    check_hud(assets, argv[1], checks)
    for f in checks.failures:
        print("FAIL " + f)
    print("%d checks, %d failed" % (checks.count, len(checks.failures)))
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
