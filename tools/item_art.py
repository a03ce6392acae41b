#!/usr/bin/env python3
"""Writes the item and recipe icons into Sprites/items/: one icon per item of
content/data/GameItems*.json (item_<itemID>.svg, drawn from the item's name,
rarity shown by its colours, gold, gems and glow; the slot frame around it is
the skin's), and the recipe scrolls (recipe_<kind>.svg and
recipe_<kind>_<hero>.svg) with a silhouette of what they craft.

    tools/item_art.py [assets]
"""
import json
import math
import os
import re
import sys

from map_art import OUT, shade, svg  # the skin's outline colour and the shared SVG helpers

GOLD = "#f2c23a"
GOLD_D = "#b07a1a"
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "data")
RANK = {"Common": 0, "Rare": 1, "Epic": 2, "Legendary": 3}


# Drawing helpers: every shape carries the skin's dark outline unless it is a highlight or a detail.
def P(d, fill, w=5, holes=False):
    rule = ' fill-rule="evenodd"' if holes else ""
    return '<path d="%s" fill="%s"%s stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (d, fill, rule, OUT, w)


def F(d, fill, op=None):
    return '<path d="%s" fill="%s"%s/>' % (d, fill, ' opacity="%g"' % op if op is not None else "")


def L(d, color, w, op=None, dash=None):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"%s%s/>'
            % (d, color, w, ' opacity="%g"' % op if op is not None else "", ' stroke-dasharray="%s"' % dash if dash else ""))


def O(cx, cy, r, color, w):
    """A ring drawn as a line, no fill."""
    return '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>' % (cx, cy, r, color, w)


def C(cx, cy, r, fill, w=5):
    if w:
        return '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="%g"/>' % (cx, cy, r, fill, OUT, w)
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, r, fill)


def E(cx, cy, rx, ry, fill, w=5, op=None):
    s = ' stroke="%s" stroke-width="%g"' % (OUT, w) if w else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s%s/>' % (
        cx, cy, rx, ry, fill, s, ' opacity="%g"' % op if op is not None else "")


def HL(d, op=0.5):
    return F(d, "#ffffff", op)


def rot(a, body, cx=64, cy=64):
    return '<g transform="rotate(%g %g %g)">%s</g>' % (a, cx, cy, body)


def star(cx, cy, r1, r2, n=5, a0=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(a0 + i * 180.0 / n)
        pts.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def sparkle(x, y, s, color="#fff6c8"):
    return F("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        x, y - s, x + s * .15, y - s * .15, x + s, y, x + s * .15, y + s * .15, x, y + s,
        x - s * .15, y + s * .15, x - s, y, x - s * .15, y - s * .15, x, y - s), color)


def gem(cx, cy, r, color):
    """A round cut gem in a gold setting."""
    return C(cx, cy, r + 3, GOLD, 4) + C(cx, cy, r, color, 0) + C(cx - r * .35, cy - r * .35, r * .35, "#ffffff", 0)


def glow(color):
    return ('<radialGradient id="glow"><stop offset="0" stop-color="%s" stop-opacity="0.8"/>'
            '<stop offset="0.6" stop-color="%s" stop-opacity="0.3"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
            '</radialGradient>' % (color, color, color))


def dressed(body, rank, accent):
    """The item with its rarity's dressing: a glow behind the legendary ones, sparkles on the rarer ones."""
    defs = ""
    back = ""
    if rank >= 3:
        defs = glow(accent)
        back = '<circle cx="64" cy="64" r="62" fill="url(#glow)"/>'
    # sparkles sit in the corners the long items leave free (their hilts and tips run bottom left to top right)
    front = ""
    for x, y, r in [(20, 24, 7), (106, 104, 6)][:max(0, rank - 1)]:
        front += sparkle(x, y, r)
    return svg(128, 128, back + body + front, defs)


# ---- weapons ----

SWORDS = {
    "Iron Sword": dict(blade="#b4bcc6", guard="#7a808a", grip="#6a4428", pommel="#7a808a", w=9, kind="plain"),
    "Broad sword": dict(blade="#c2c8d0", guard="#8a6a3a", grip="#5a3a22", pommel="#8a6a3a", w=14, kind="broad"),
    "Silver sword": dict(blade="#e4ecf4", guard="#c8d2dc", grip="#3a5a9a", pommel="#c8d2dc", w=9, kind="plain", gem="#4a8ae8"),
    "Knight's Longsword": dict(blade="#ccd4dc", guard=GOLD, grip="#7a2a2a", pommel=GOLD, w=8, kind="long", gem="#3a6ad8"),
    "Silvermoon blade": dict(blade="#dce8ff", guard="#9ab0e0", grip="#2a3a6a", pommel="#9ab0e0", w=10, kind="moon", gem="#8ac8ff"),
    "Dragonbone Blade": dict(blade="#efe4c8", guard="#7a3a2a", grip="#3a2a22", pommel="#efe4c8", w=11, kind="bone", gem="#e84a2a"),
    "Sunforged Greatsword": dict(blade="#ffd870", guard=GOLD, grip="#8a3a1a", pommel=GOLD, w=14, kind="great", gem="#ff7a1a"),
    "Crimson Oathblade": dict(blade="#e8404a", guard=GOLD, grip="#3a1a1a", pommel=GOLD, w=10, kind="oath", gem="#ff2a3a"),
}


def sword(p, rank):
    w, b = p["w"], p["blade"]
    kind = p["kind"]
    tip = -6 if kind in ("long", "great") else 2
    base = 86
    if kind == "moon":
        blade = "M%g %g C%g 50 %g 22 78 %g C72 28 %g 60 %g %g Z" % (64 - w, base, 64 - w - 8, 60 - w, tip, 64 + w + 2, 64 + w, base)
        light = "M%g %g C%g 50 %g 24 72 %g C62 30 62 60 62 %g Z" % (64 - w + 3, base - 2, 64 - w - 4, 60 - w + 2, tip + 10, base - 2)
    elif kind == "bone":
        teeth = "".join("L%g %g L%g %g " % (64 + w, y, 64 + w - 5, y - 6) for y in range(base - 4, 18, -12))
        blade = "M%g %g L%g 16 L64 %g L%g 16 %sL%g %g Z" % (64 - w, base, 64 - w, tip, 64 + w, teeth, 64 + w, base)
        light = "M%g %g L%g 18 L62 %g L62 %g Z" % (64 - w + 3, base - 2, 64 - w + 3, tip + 12, base - 2)
    elif kind == "oath":
        blade = "M%g %g L%g 30 L%g 14 L64 %g L%g 14 L%g 30 L%g %g Z" % (
            64 - w + 2, base, 64 - w - 2, 64 - w + 1, tip, 64 + w - 1, 64 + w + 2, 64 + w - 2, base)
        light = "M%g %g L%g 30 L%g 16 L62 %g L62 %g Z" % (64 - w + 5, base - 2, 64 - w + 1, 64 - w + 4, tip + 10, base - 2)
    else:
        shoulder = tip + (10 if kind != "broad" else 6) + w
        blade = "M%g %g L%g %g L64 %g L%g %g L%g %g Z" % (64 - w, base, 64 - w, shoulder, tip, 64 + w, shoulder, 64 + w, base)
        light = "M%g %g L%g %g L62 %g L62 %g Z" % (64 - w + 3, base - 2, 64 - w + 3, shoulder, tip + 8, base - 2)
    body = P(blade, b) + HL(light, 0.55)
    if kind in ("plain", "long", "great", "broad"):
        body += L("M64 %g V%g" % (base - 6, tip + 24), shade(b, 0.7), 4 if kind != "great" else 6)
    if kind == "great":
        body += L("M64 %g V%g" % (base - 10, tip + 30), "#fff6c8", 2.5)
    if kind == "oath":
        body += L("M64 %g V%g" % (base - 6, 30), "#8a1a22", 4) + F(star(64, 56, 6, 2.5, 4), "#ffd870")
    # crossguard
    g = p["guard"]
    if kind in ("great", "oath", "long", "moon"):
        gw = 30 if kind == "great" else 26
        guard = "M%g %g Q64 %g %g %g L%g %g Q64 %g %g %g Z" % (
            64 - gw, base - 8, base + 2, 64 + gw, base - 8, 64 + gw - 6, base + 8, base + 12, 64 - gw + 6, base + 8)
    elif kind == "bone":
        guard = "M38 %g L50 %g H78 L90 %g L80 %g H48 Z" % (base - 4, base, base - 4, base + 9)
    else:
        gw = 22 if kind != "broad" else 26
        guard = "M%g %g H%g V%g H%g Z" % (64 - gw, base, 64 + gw, base + 9, 64 - gw)
    body += P(guard, g) + L("M%g %g H%g" % (64 - 14, base + 2.5, 64 + 8), shade(g, 1.5), 2.5, 0.9)
    gl = 24 if kind != "great" else 26
    body += P("M58 %g H70 V%g H58 Z" % (base + 9, base + 9 + gl), p["grip"])
    for y in range(int(base + 14), int(base + 9 + gl), 6):
        body += L("M59 %g L69 %g" % (y + 2, y - 2), shade(p["grip"], 0.6), 2)
    py = base + 9 + gl + 6
    body += C(64, py, 8, p["pommel"])
    if p.get("gem"):
        body += C(64, py, 3.5, p["gem"], 0)
        if rank >= 2:
            body += C(64, base + 4, 4, p["gem"], 3)
    body += C(61, py - 3, 2.2, "#ffffff", 0)
    return rot(45, body, 64, 64)

BOWS = {
    "Hunting Bow": dict(wood="#a8703a", grip="#5a3a22", string="#e8dcc0", kind="plain", fl="#e8e0d0"),
    "Elvish Wooden Bow": dict(wood="#c99a4a", grip="#4a7a3a", string="#f0f0d8", kind="recurve", fl="#7ac85a", leaf=True),
    "Steel Hunter Bow": dict(wood="#a8b2bc", grip="#4a3020", string="#f0f0e8", kind="recurve", fl="#d84a3a", tips="#5a6470"),
    "Valyrian Bow": dict(wood="#4e4a58", grip="#7a2a2a", string="#e8e0f0", kind="recurve", fl="#b84ae8", ripple=True, tips="#c8c0d8"),
    "Longbow of the Marches": dict(wood="#8a5a2a", grip="#2a5a8a", string="#f0e8d0", kind="long", fl="#3a7ad8", tips="#c8d2dc"),
    "Stormstring Bow": dict(wood="#3a6ab8", grip="#1e2e5a", string="#9ae8ff", kind="recurve", fl="#9ae8ff", storm=True, tips="#dfe8f0"),
    "Moonwhisper Bow": dict(wood="#dce4f4", grip="#3a3a7a", string="#c8e0ff", kind="recurve", fl="#b0c8ff", moon=True, tips=GOLD),
    "Bow of the First Dawn": dict(wood="#f0b840", grip="#a8301a", string="#fff2c8", kind="recurve", fl="#ff8a3a", sun=True, tips="#fff2a8"),
}


def bow(p, rank):
    """A bow seen from the side, an arrow on the string, pointing to the top right."""
    wood = p["wood"]
    k = p["kind"]
    if k == "plain":
        limb, ends = "M76 10 Q14 64 76 118", [(76, 10), (76, 118)]
    elif k == "long":
        limb, ends = "M78 2 Q8 64 78 126", [(78, 2), (78, 126)]
    else:
        limb, ends = "M64 6 Q76 6 76 18 Q18 64 76 110 Q76 122 64 122", [(76, 18), (76, 110)]
    (x0, y0), (x1, y1) = ends
    body = ""
    if p.get("sun"):
        body += "".join(L("M%g %g L%g %g" % (46 + 22 * math.cos(a), 64 + 22 * math.sin(a), 46 + 34 * math.cos(a),
                                              64 + 34 * math.sin(a)), "#ffd24a", 5, 0.85)
                        for a in [math.radians(d) for d in range(0, 360, 40)])
    if p.get("storm"):
        string = "M%g %g L80 40 L72 52 L80 76 L72 88 L%g %g" % (x0, y0, x1, y1)
        body += L(string, OUT, 7) + L(string, p["string"], 3)
    else:
        body += L("M%g %g L%g %g" % (x0, y0, x1, y1), OUT, 6) + L("M%g %g L%g %g" % (x0, y0, x1, y1), p["string"], 2.5)
    # the arrow: nock on the string, head past the grip
    fl = p["fl"]
    body += L("M86 64 H18", OUT, 8) + L("M86 64 H18", "#d8b07a", 3.5)
    body += P("M76 64 l10 -10 h9 l-9 10 l9 10 h-9 z", fl, 3.5)
    body += P("M6 64 L20 55 L17 64 L20 73 Z", "#c8d0d8" if rank < 3 else GOLD, 3.5)
    body += L(limb, OUT, 15) + L(limb, wood, 8) + L(limb, shade(wood, 1.45), 2.5, 0.8)
    if p.get("ripple"):
        for x, y in ((58, 32), (48, 46), (48, 82), (58, 96)):
            body += L("M%g %g q4 -3 8 0" % (x - 4, y), "#b8b4d0", 2.5)
    if p.get("leaf"):
        body += P("M58 32 q-14 -4 -16 -16 q14 0 16 16 z", "#6ab84a", 3) + P("M58 96 q-14 4 -16 16 q14 0 16 -16 z", "#6ab84a", 3)
    if p.get("tips"):
        for (x, y) in (ends if k != "recurve" else [(64, 6), (64, 122)]):
            body += C(x, y, 5, p["tips"], 3.5)
    gx = 46 if k != "long" else 43
    body += P("M%g 53 h12 v22 h-12 z" % (gx - 6), p["grip"], 4)
    if p.get("moon"):
        body += P("M%g 52 a13 13 0 1 0 0 24 a10 10 0 1 1 0 -24 z" % (gx - 2), "#fff6c8", 3.5)
    elif p.get("sun"):
        body += C(gx, 64, 8, "#ffe27a", 3.5) + C(gx - 2, 62, 2.5, "#ffffff", 0)
    elif rank >= 2:
        body += C(gx, 64, 4, GOLD, 2.5)
    return rot(-45, '<g transform="translate(128 0) scale(-1 1)">%s</g>' % body)


STAFFS = {
    "Elvish Wooden Staff": dict(shaft="#a8703a", head="curl", c="#7ac85a", len=1.0),
    "Silver Staff": dict(shaft="#c8d0dc", head="orb", c="#6ab0ff", len=1.0, ring="#8a96a8"),
    "Oak Wand": dict(shaft="#b07a3a", head="wand", c="#ffe27a", len=0.78),
    "Frostglass Rod": dict(shaft="#bfe8f8", head="crystal", c="#8ad8ff", len=0.8, ring="#5a8ab8"),
    "Staff of Winters": dict(shaft="#5a7aa8", head="flake", c="#dff4ff", len=1.0, ring="#c8d2dc"),
    "Staff Of Life": dict(shaft="#7a5a2a", head="life", c="#8af06a", len=1.0, ring=GOLD),
    "Starfall Sceptre": dict(shaft=GOLD, head="star", c="#ffe27a", len=0.8, ring="#7a3ab8"),
    "Staff of the Eternal Ice": dict(shaft="#2e5a9a", head="ice", c="#9ae8ff", len=1.0, ring=GOLD),
}


def staff(p, rank):
    s = p["shaft"]
    n = p["len"]
    bottom = 64 + 70 * n
    top = 64 - 40 * n if p["head"] != "wand" else 64 - 40 * n
    w = 6.5 if p["head"] != "wand" else 6
    body = P("M%g %g H%g V%g Q64 %g %g %g Z" % (64 - w, top, 64 + w, bottom, bottom + 6, 64 - w, bottom), s)
    body += HL("M%g %g H%g V%g H%g Z" % (64 - w + 2, top + 4, 64 - w + 4, bottom - 6, 64 - w + 2), 0.5)
    if p.get("ring"):
        for y in (top + 8, bottom - 14):
            body += P("M%g %g h%g v7 h%g z" % (64 - w - 2, y, 2 * w + 4, -2 * w - 4), p["ring"], 3.5)
    c = p["c"]
    h = p["head"]
    ty = top
    if h == "curl":
        body += L("M60 %g C40 %g 46 %g 64 %g C80 %g 84 %g 72 %g C64 %g 60 %g 66 %g" % (ty + 4, ty - 14, ty - 42, ty - 42, ty - 42, ty - 16, ty - 12, ty - 8, ty - 22, ty - 26), OUT, 14)
        body += L("M60 %g C40 %g 46 %g 64 %g C80 %g 84 %g 72 %g C64 %g 60 %g 66 %g" % (ty + 4, ty - 14, ty - 42, ty - 42, ty - 42, ty - 16, ty - 12, ty - 8, ty - 22, ty - 26), s, 6)
        body += C(66, ty - 22, 6, c, 4)
        body += P("M70 %g q14 -2 18 8 q-12 4 -18 -8 z" % (ty + 2), "#6ab84a", 3.5)
    elif h == "orb":
        body += P("M52 %g Q50 %g 58 %g L64 %g L70 %g Q78 %g 76 %g L70 %g H58 Z" % (ty + 4, ty - 14, ty - 22, ty - 8, ty - 22, ty - 14, ty + 4, ty + 4), p["shaft"], 4.5)
        body += C(64, ty - 16, 11, c) + C(60, ty - 20, 3.5, "#ffffff", 0)
    elif h == "wand":
        body += P("M64 %g l8 6 l-3 9 h-10 l-3 -9 z" % (ty - 12), shade(s, 1.2), 4)
        body += E(64, ty - 18, 14, 14, "#fff2a8", 0, 0.45)
        body += P(star(64, ty - 18, 16, 6, 4), c, 3.5) + C(64, ty - 18, 3.5, "#ffffff", 0)
    elif h in ("crystal", "ice"):
        big = 1.0 if h == "crystal" else 1.35
        d = "M64 %g L%g %g L%g %g L64 %g L%g %g L%g %g Z" % (ty - 34 * big, 64 + 10 * big, ty - 18 * big, 64 + 7 * big, ty,
                                                       ty + 6, 64 - 7 * big, ty, 64 - 10 * big, ty - 18 * big)
        body += P(d, c) + F("M64 %g L%g %g L64 %g Z" % (ty - 34 * big, 64 - 10 * big, ty - 18 * big, ty + 6), "#ffffff", 0.55)
        if h == "ice":
            for sx in (-1, 1):
                body += P("M%g %g l%g -16 l%g 8 z" % (64 + sx * 8, ty + 4, sx * 14, -sx * 6), shade(c, 1.3), 3.5)
    elif h == "flake":
        arms = ""
        for a in range(0, 180, 60):
            r = math.radians(a)
            dx, dy = 18 * math.cos(r), 18 * math.sin(r)
            arms += "M%g %g L%g %g " % (64 - dx, ty - 18 - dy, 64 + dx, ty - 18 + dy)
        body += L(arms, OUT, 10) + L(arms, c, 4.5) + C(64, ty - 18, 6, "#8ad8ff", 3.5)
    elif h == "life":
        body += P("M64 %g q-22 -6 -20 -26 q18 2 20 26 z" % (ty + 2), "#5aa83f", 4)
        body += P("M64 %g q22 -6 20 -26 q-18 2 -20 26 z" % (ty + 2), "#6ac84a", 4)
        body += C(64, ty - 16, 9, c) + C(61, ty - 19, 3, "#ffffff", 0)
        body += L("M59 %g q-12 8 -4 20" % (ty + 16), "#5aa83f", 3.5)
    elif h == "star":
        body += P("M52 %g Q64 %g 76 %g L70 %g H58 Z" % (ty - 4, ty + 6, ty - 4, ty + 4), GOLD, 4)
        body += P(star(64, ty - 20, 21, 8.5), c) + C(64, ty - 20, 4, "#ff7ad8", 0)
        body += HL("M64 %g L60 %g L50 %g Z" % (ty - 36, ty - 24, ty - 24), 0.6)
    if rank >= 2 and h not in ("star",):
        body += C(64, bottom - 24, 3.5, c, 2.5)
    return rot(45, body)


# ---- armour ----

def armor_knight(name, rank):
    pal = {
        "Leather Jerkin": ("#a8703a", "#7a4a22", None, "laces"),
        "Chain Mail": ("#a9b0b8", "#7a808a", None, "rings"),
        "Plate Mail": ("#b8c0ca", "#7a848e", "#8a6a3a", "bands"),
        "Silver Armor": ("#e2e8f0", "#a8b4c4", "#4a7ad8", "bands"),
        "Black Knight Armor": ("#3e3a48", "#26222e", "#c8303a", "spikes"),
        "Warden's Plate": ("#9aa8a0", "#66766c", "#3a8a4a", "tabard"),
        "Aegis of Dawn": ("#fff0c8", "#e0b860", GOLD, "sun"),
        "Crimson Warplate": ("#c8303a", "#8a1a22", GOLD, "bands"),
    }[name]
    c, dk, trim, kind = pal
    accent = trim if trim and kind != "tabard" else c
    body = ""
    chest = "M40 30 L52 24 Q64 34 76 24 L88 30 L92 58 Q90 90 86 112 H42 Q38 90 36 58 Z"
    body += P(chest, c)
    body += F("M64 32 Q76 30 80 26 L88 30 L92 58 Q90 90 86 112 H64 Z", dk, 0.35)
    body += HL("M46 36 L52 30 Q56 34 58 36 L54 70 Q46 64 44 52 Z", 0.4)
    if kind == "laces":
        body += L("M64 36 V96", OUT, 3) + "".join(L("M58 %d L70 %d M58 %d L70 %d" % (y, y + 6, y + 6, y), "#e8d2a0", 2.5) for y in (42, 56, 70, 84))
        body += L("M44 60 Q64 66 84 60", shade(c, 0.7), 2.5) + L("M42 100 H86", shade(c, 0.7), 2.5)
    elif kind == "rings":
        for row, y in enumerate(range(44, 108, 9)):
            for x in range(46 + (row % 2) * 4, 84, 8):
                body += O(x, y, 2.6, dk, 1.8)
    elif kind in ("bands", "spikes"):
        for y in (62, 78, 94):
            body += L("M42 %d Q64 %d 86 %d" % (y, y + 6, y), dk, 3)
        body += L("M64 34 V58", dk, 3)
    elif kind == "tabard":
        body += P("M54 40 H74 V108 L64 100 L54 108 Z", trim, 4) + F(star(64, 62, 8, 3.5, 4), "#e8f0d8")
    elif kind == "sun":
        body += C(64, 62, 11, trim, 4) + "".join(
            L("M%g %g L%g %g" % (64 + 14 * math.cos(a), 62 + 14 * math.sin(a), 64 + 19 * math.cos(a), 62 + 19 * math.sin(a)), GOLD_D, 3.5)
            for a in [math.radians(d) for d in range(0, 360, 45)])
        body += L("M44 92 Q64 98 84 92", GOLD_D, 3)
    if trim and kind != "tabard":
        body += L("M42 108 H86", trim, 5)
    # shoulder plates (the jerkin has none)
    if kind != "laces":
        for sx in (-1, 1):
            x0 = 64 + sx * 24
            pd = "M%g 24 Q%g 22 %g 40 Q%g 50 %g 54 Q%g 42 %g 30 Z" % (x0, x0 + sx * 18, x0 + sx * 22, x0 + sx * 20, x0 + sx * 12, x0 + sx * 4, x0)
            body += P(pd, c) + L("M%g 40 Q%g 36 %g 30" % (x0 + sx * 18, x0 + sx * 12, x0 + sx * 4), dk if not trim else trim, 3)
            if kind == "spikes":
                body += P("M%g 30 l%g -14 l%g 16 z" % (x0 + sx * 10, sx * 10, -sx * 2), "#c8c0d0", 3.5)
    else:
        body += L("M44 28 Q40 40 38 52 M84 28 Q88 40 90 52", "#e8d2a0", 2.5, 0.9)
    body += L("M52 25 Q64 36 76 25", OUT, 5)
    if rank >= 2:
        body += gem(64, 48, 4, trim if kind != "sun" else "#ff7a1a")
    if rank >= 3:
        body += L("M40 30 L52 24 Q64 34 76 24 L88 30", GOLD, 3)
    return body, accent


def armor_archer(name, rank):
    t = {
        "Hide Vest": ("vest", "#b07a48", "#7a4a22", "fur"),
        "Ranger's Cloak": ("cloak", "#4a8a3a", "#2e5a22", "#a8703a"),
        "Steel Light Armor": ("vest", "#b8c0ca", "#6a7480", "steel"),
        "Scout's Brigandine": ("vest", "#c8a064", "#8a6234", "studs"),
        "Dark Elf Armor": ("vest", "#4a3a6a", "#2a1e42", "elf"),
        "Shadowleaf Armor": ("vest", "#2e5a3a", "#1a3a22", "leaf"),
        "Windrunner Mantle": ("mantle", "#6ac0e8", "#3a7ab0", "wind"),
        "Mantle of the Hunt": ("mantle", "#a8402a", "#6a2214", "hunt"),
    }[name]
    kind, c, dk, det = t
    accent = c
    body = ""
    if kind == "vest":
        body += P("M42 26 L56 22 L64 52 L72 22 L86 26 Q92 40 90 56 Q88 86 88 112 H40 Q40 86 38 56 Q36 40 42 26 Z", c)
        body += F("M72 22 L86 26 Q92 40 90 56 Q88 86 88 112 H66 L66 50 Z", dk, 0.35)
        body += HL("M46 32 L54 28 L60 50 L52 74 Q46 60 46 44 Z", 0.35)
        body += L("M64 52 V112", OUT, 3.5) + P("M40 88 H88 V98 H40 Z", "#5a3a22", 4) + P("M58 87 h12 v12 h-12 z", GOLD if rank else "#a8a8a8", 3.5)
        if det == "fur":
            body += P("M40 24 Q48 16 56 22 Q58 30 64 52 Q56 36 50 30 Q44 34 40 30 Z", "#e8d8b8", 3.5)
            body += P("M88 24 Q80 16 72 22 Q70 30 64 52 Q72 36 78 30 Q84 34 88 30 Z", "#e8d8b8", 3.5)
            body += L("M46 106 l4 4 M56 106 l4 4 M72 106 l4 4 M82 106 l-4 4", dk, 2.5)
        elif det == "steel":
            for y in (58, 72):
                body += L("M42 %d H86" % y, dk, 3)
            body += P("M36 30 Q30 38 32 52 L42 46 L44 28 Z", shade(c, 0.9), 3.5) + P("M92 30 Q98 38 96 52 L86 46 L84 28 Z", shade(c, 0.9), 3.5)
        elif det == "studs":
            for y in (36, 50, 64, 78):
                for x in (46, 54, 74, 82):
                    if not (y == 36 and x in (54, 74)):
                        body += C(x, y, 2.2, "#e8e0d0", 1.5)
            body += P("M36 28 Q30 38 32 50 L42 46 L44 26 Z", "#7a4a22", 3.5) + P("M92 28 Q98 38 96 50 L86 46 L84 26 Z", "#7a4a22", 3.5)
        elif det == "elf":
            body += L("M46 40 Q54 60 50 80 M82 40 Q74 60 78 80", "#b89aff", 3) + F(star(64, 68, 7, 2.5, 4), "#c8b0ff")
            body += P("M36 28 L30 44 L42 46 L44 26 Z", "#6a5a8a", 3.5) + P("M92 28 L98 44 L86 46 L84 26 Z", "#6a5a8a", 3.5)
        elif det == "leaf":
            for (x, y, s) in ((50, 44, 1), (78, 44, -1), (50, 68, 1), (78, 68, -1)):
                body += P("M%g %g q%g -12 %g -4 q%g 10 %g 4 z" % (x - 6 * s, y, 6 * s, 14 * s, -4 * s, -14 * s), "#6ab84a", 3)
            body += P("M34 26 Q28 36 30 52 Q40 44 44 26 Z", "#4a8a3a", 3.5) + P("M94 26 Q100 36 98 52 Q88 44 84 26 Z", "#4a8a3a", 3.5)
    elif kind == "cloak":
        body += P("M64 10 Q86 10 88 36 Q100 70 108 116 H20 Q28 70 40 36 Q42 10 64 10 Z", c)
        body += F("M64 10 Q86 10 88 36 Q100 70 108 116 H70 Q78 60 64 48 Z", dk, 0.4)
        body += P("M52 34 Q64 24 76 34 Q78 48 64 54 Q50 48 52 34 Z", OUT, 0)
        body += HL("M40 40 Q44 20 58 14 Q48 30 50 44 Q38 80 30 108 Q32 70 40 40 Z", 0.35)
        body += L("M56 58 L64 64 L72 58", det, 4) + C(64, 64, 5, GOLD, 3.5)
        body += L("M44 90 Q40 104 36 112 M84 90 Q88 104 92 112", dk, 3)
    else:  # mantle: short cape with a hood and a clasp
        body += P("M64 18 Q84 18 88 38 Q108 56 112 90 Q90 82 80 92 Q72 80 64 90 Q56 80 48 92 Q38 82 16 90 Q20 56 40 38 Q44 18 64 18 Z", c)
        body += F("M88 38 Q108 56 112 90 Q90 82 80 92 Q72 80 64 90 L66 44 Z", dk, 0.4)
        body += P("M52 38 Q64 28 76 38 Q76 50 64 54 Q52 50 52 38 Z", OUT, 0)
        body += HL("M40 42 Q46 24 60 22 Q48 34 48 48 Q34 62 24 82 Q28 58 40 42 Z", 0.35)
        if det == "wind":
            body += L("M30 70 q10 -8 20 0 q6 5 12 -2 M70 68 q10 -8 20 0 q6 5 12 -2", "#ffffff", 3.5, 0.9)
            body += L("M36 104 q14 -6 26 2 M68 104 q14 -6 26 2", "#9ad8ff", 4, 0.9)
        else:
            body += P("M30 96 l4 18 l6 -16 M90 96 l4 18 l6 -16", "#e8d8b8", 3.5)
            body += P("M40 60 L48 54 L56 60 L48 66 Z", GOLD, 3) + P("M72 60 L80 54 L88 60 L80 66 Z", GOLD, 3)
        body += C(64, 58, 6, GOLD, 3.5) + C(64, 58, 2.5, "#ff5a3a" if det == "hunt" else "#5ad8ff", 0)
    if rank >= 2 and kind == "vest":
        body += gem(64, 93, 3, "#5ad8ff" if det != "elf" else "#c86aff")
    return body, accent


def armor_mage(name, rank):
    t = {
        "Linen Robe": ("#e8dcc0", "#b8a888", "#a8703a", None),
        "Apprentice Robe": ("#4a6ac8", "#2e4488", "#e8d2a0", None),
        "Silver Robe": ("#dfe6f0", "#a8b4c8", "#8a96a8", "runes"),
        "Frostweave Robe": ("#9ad8f4", "#5a9ac8", "#ffffff", "flakes"),
        "Black Wizard Robe": ("#3a3448", "#221e2e", "#9a5ae8", "runes"),
        "Robe of Stars": ("#2e3a7a", "#1a2250", GOLD, "stars"),
        "Robe of the Archmage": ("#7a3ab8", "#4a2278", GOLD, "arch"),
        "Vestment of Winter": ("#f0f6ff", "#b8cce8", GOLD, "winter"),
    }[name]
    c, dk, trim, det = t
    accent = c if det != "winter" else "#9ad8ff"
    body = P("M48 20 Q64 30 80 20 L96 30 Q114 52 118 74 L102 80 L94 64 Q96 92 104 118 H24 Q32 92 34 64 L26 80 L10 74 Q14 52 32 30 Z", c)
    body += F("M64 28 Q72 26 80 20 L96 30 Q114 52 118 74 L102 80 L94 64 Q96 92 104 118 H64 Z", dk, 0.35)
    body += HL("M36 36 Q44 28 50 26 Q44 60 40 100 Q36 108 32 110 Q38 70 36 36 Z", 0.35)
    body += L("M64 30 V118", shade(c, 0.7), 3) + L("M26 80 L10 74 M102 80 L118 74", trim, 4)
    body += P("M36 62 Q64 70 92 62 L92 70 Q64 78 36 70 Z", trim, 3.5)
    if det == "arch" or det == "winter":
        body += L("M30 112 H98", trim, 5) + L("M52 32 V60 M76 32 V60", trim, 3.5)
    if det == "runes":
        for x, y in ((48, 90), (80, 90), (64, 104)):
            body += L("M%g %g l4 -6 l4 6 m-4 -6 v10" % (x - 4, y), trim, 2.5)
    elif det == "flakes":
        for x, y in ((46, 92), (82, 92), (64, 46)):
            body += L("M%g %g h10 M%g %g v10 M%g %g l7 7 M%g %g l-7 7" % (x - 5, y, x, y - 5, x - 3.5, y - 3.5, x + 3.5, y - 3.5), trim, 2.5)
    elif det == "stars":
        for x, y, r in ((46, 92, 6), (82, 96, 5), (56, 46, 4), (74, 108, 4), (88, 44, 4)):
            body += F(star(x, y, r, r * 0.45), trim)
    elif det == "arch":
        body += F(star(64, 92, 9, 4), GOLD) + C(64, 92, 3, "#ff7ad8", 0)
    elif det == "winter":
        body += P("M24 116 Q64 104 104 116 L106 122 H22 Z", "#ffffff", 4)
        body += P("M44 20 Q64 34 84 20 Q90 30 82 34 Q64 42 46 34 Q38 30 44 20 Z", "#ffffff", 4)
        body += L("M58 90 h12 M64 84 v12 M60 86 l8 8 M68 86 l-8 8", "#5a9ac8", 2.5)
    if det != "winter":
        body += L("M48 20 Q64 36 80 20", trim if rank else OUT, 4.5)
    if rank >= 2:
        body += gem(64, 66, 3.5, "#ff5ad8" if det in ("arch", "stars") else "#5ad8ff")
    return body, accent


# ---- artifacts ----

def ring(band, gem_c, kind, rank):
    body = P("M24 82 a40 34 0 1 0 80 0 a40 34 0 1 0 -80 0 Z M38 84 a26 20 0 1 1 52 0 a26 20 0 1 1 -52 0 Z", band, holes=True)
    body += L("M32 74 Q36 56 54 50", "#ffffff", 4.5, 0.55) + L("M30 92 Q64 120 98 92", shade(band, 0.7), 3.5)
    if kind == "plain":
        body += P("M52 52 H76 L72 42 H56 Z", shade(band, 1.2), 4) + C(64, 48, 5, gem_c, 3)
    else:
        prong = GOLD if rank >= 2 or kind == "ember" else shade(band, 1.2)
        body += P("M46 54 L52 36 H76 L82 54 Q64 60 46 54 Z", prong, 4.5)
        r = 16 if rank >= 3 else 14
        if kind == "leaf":
            body += P("M64 %g L%g 36 L64 52 L%g 36 Z" % (36 - r, 64 + r - 2, 64 - r + 2), gem_c) + HL("M64 %g L%g 36 L64 44 Z" % (38 - r, 64 - r + 4), 0.6)
        elif kind == "water":
            body += P("M64 %g Q%g 32 64 52 Q%g 32 64 %g Z" % (16, 64 + r, 64 - r, 16), gem_c) + HL("M62 24 Q54 34 60 44 Q58 34 62 24 Z", 0.7)
        elif kind == "ember":
            body += P("M64 10 Q84 30 76 46 Q64 56 52 46 Q46 32 58 24 Q58 34 64 36 Q68 24 64 10 Z", "#ff7a1a")
            body += F("M64 30 Q74 38 70 46 Q64 50 58 46 Q58 38 64 30 Z", "#ffe27a")
        else:
            body += C(64, 38, r - 2, gem_c) + C(59, 33, 4, "#ffffff", 0)
    return body


def artifact(name, rank):
    n = name
    if n == "Copper Ring":
        return ring("#c8743a", "#e8a070", "plain", rank), "#c8743a"
    if n == "Silver Ring":
        return ring("#d8e0ea", "#5a9ae8", "round", rank), "#5a9ae8"
    if n == "Vilya":
        return ring(GOLD, "#3a7ae8", "water", rank), "#3a7ae8"
    if n == "Nenya":
        return ring("#e8eef8", "#f0f8ff", "leaf", rank), "#c8e8ff"
    if n == "Ring of Embers":
        return ring(GOLD, "#ff5a1a", "ember", rank), "#ff7a1a"
    if "Amulet" in n:
        b = L("M34 14 Q40 56 64 64 Q88 56 94 14", OUT, 7) + L("M34 14 Q40 56 64 64 Q88 56 94 14", GOLD, 3.5, dash="5 3")
        rays = "".join(P("M%g %g L%g %g L%g %g Z" % (64 + 22 * math.cos(a - .2), 86 + 22 * math.sin(a - .2), 64 + 34 * math.cos(a),
                                                  86 + 34 * math.sin(a), 64 + 22 * math.cos(a + .2), 86 + 22 * math.sin(a + .2)), GOLD, 3.5)
                       for a in [math.radians(d) for d in range(0, 360, 30)])
        b += rays + C(64, 86, 24, GOLD) + C(64, 86, 15, "#ff8a1a", 4) + C(59, 80, 5, "#fff2a8", 0) + C(64, 62, 6, GOLD, 4)
        return b, "#ffb030"
    if "Bone Charm" in n:
        b = L("M34 10 Q64 44 94 10", "#8a5a2a", 4)
        bone = P("M50 38 a10 10 0 1 1 14 -14 a10 10 0 1 1 14 14 L78 96 a10 10 0 1 1 -14 14 a10 10 0 1 1 -14 -14 Z", "#efe4c8")
        b += rot(40, bone + HL("M56 40 H60 V94 H56 Z", 0.7) + L("M72 44 V92", "#c8b890", 3), 64, 66)
        b += C(64, 28, 6, "#c84a2a", 3.5) + C(62, 26, 2, "#ffffff", 0)
        return b, "#efe4c8"
    if "Talisman" in n:
        b = L("M64 8 V34", "#c8303a", 5) + C(64, 72, 36, "#3aa86a") + C(64, 72, 12, "#1e6a40", 4)
        b += L("M64 40 V48 M64 96 V104 M32 72 H40 M88 72 H96", "#8af0b0", 4) + L("M44 52 a28 28 0 0 1 20 -10", "#ffffff", 5, 0.5)
        b += L("M52 114 l-6 10 M76 114 l6 10", "#c8303a", 4) + C(64, 110, 5, "#c8303a", 3)
        return b, "#3aa86a"
    if "Badge" in n:
        b = P("M44 8 H60 L68 48 H52 Z", "#c8303a", 4) + P("M84 8 H68 L60 48 H76 Z", "#3a6ad8", 4)
        b += C(64, 78, 34, "#c8743a") + C(64, 78, 25, "#e8a050", 4)
        b += P(star(64, 79, 16, 7), GOLD, 3.5) + L("M40 62 a30 30 0 0 1 16 -14", "#ffffff", 4, 0.5)
        return b, GOLD
    if "Crest" in n:
        b = P("M20 16 H108 V58 Q106 100 64 120 Q22 100 20 58 Z", "#3a5ab8") + P("M30 26 H98 V58 Q96 92 64 108 Q32 92 30 58 Z", "#c8303a", 4)
        # lion head: mane, face, ears, eyes, muzzle
        b += P(star(64, 64, 26, 19, 10, -90), GOLD, 4) + C(64, 66, 15, "#ffd870", 4)
        b += C(58, 62, 2.5, OUT, 0) + C(70, 62, 2.5, OUT, 0) + P("M60 70 h8 l-4 5 z", OUT, 2) + L("M58 78 q6 4 12 0", OUT, 2.5)
        b += L("M26 22 H60", "#ffffff", 4, 0.5)
        return b, "#c8303a"
    if "Heart" in n:
        b = P("M64 114 C20 84 10 58 22 38 C34 20 56 24 64 42 C72 24 94 20 106 38 C118 58 108 84 64 114 Z", "#8a96a8")
        b += P("M64 100 C32 78 26 60 34 46 C42 34 58 38 64 54 C70 38 86 34 94 46 C102 60 96 78 64 100 Z", "#e8303a", 4)
        b += L("M42 52 Q46 44 54 46", "#ffffff", 5, 0.7)
        b += P("M52 76 V64 h6 v4 h4 v-4 h4 v4 h4 v-4 h6 V76 Z", "#6a727e", 3)
        return b, "#ff5a4a"
    if "Crown" in n:
        b = P("M16 92 L22 36 L44 64 L64 24 L84 64 L106 36 L112 92 Z", GOLD)
        b += P("M14 92 H114 V110 H14 Z", "#d49a22")
        b += F("M22 42 L26 84 L20 88 Z", "#ffffff", 0.5) + L("M28 82 L30 70", "#ffffff", 3, 0.5)
        b += C(22, 34, 5, "#ffe27a", 3.5) + C(64, 22, 6, "#ffe27a", 3.5) + C(106, 34, 5, "#ffe27a", 3.5)
        b += gem(64, 100, 6, "#c8303a") + gem(36, 101, 4, "#3a7ae8") + gem(92, 101, 4, "#3aa86a")
        b += L("M88 70 L96 82 L92 90", OUT, 3)  # the fallen king's crown is cracked
        return b, GOLD
    if "Feather Token" in n:
        b = C(64, 64, 44, "#c8a064") + C(64, 64, 34, "#e8c88a", 4)
        b += P("M46 90 Q44 54 80 36 Q86 60 58 84 Z", "#ffffff", 4) + L("M40 96 L74 46", OUT, 3)
        b += L("M30 46 a40 40 0 0 1 24 -20", "#ffffff", 5, 0.5)
        return b, "#e8c88a"
    if "Eye Gem" in n:
        b = P("M64 10 L104 42 L88 112 H40 L24 42 Z", "#d8a030") + P("M64 22 L92 46 L80 102 H48 L36 46 Z", "#f0c84a", 3)
        b += E(64, 62, 20, 12, "#fff6d8", 4) + C(64, 62, 8, "#8a4a1a", 3) + C(64, 62, 3.5, OUT, 0) + C(61, 59, 2, "#ffffff", 0)
        b += HL("M64 14 L30 42 L40 46 Z", 0.6)
        return b, "#f0c84a"
    if "Quiver" in n:
        b = ""
        for i, (x, c) in enumerate(((50, "#9ad8ff"), (64, "#ffffff"), (78, "#9ad8ff"))):
            b += L("M%g 46 L%g 20" % (x, x + (i - 1) * 4), OUT, 6) + P("M%g 20 l-6 -12 h6 l3 8 l3 -8 h6 z" % (x + (i - 1) * 4 - 3 + 3, ), c, 3)
        b += P("M42 40 H86 L80 116 H48 Z", "#2e6ab0") + P("M40 36 H88 V48 H40 Z", "#d8e6f4", 4)
        b += L("M50 60 q14 -8 26 0 M50 80 q14 -8 26 0 M52 98 q12 -6 22 0", "#ffffff", 3.5, 0.9)
        b += L("M40 44 Q24 70 46 116", "#8a5a2a", 4) + L("M46 52 L48 104", "#ffffff", 4, 0.35)
        return b, "#6ac0e8"
    if "Star" in n:
        b = P(star(64, 66, 52, 22), GOLD) + P(star(64, 66, 26, 11), "#fff2a8", 4) + C(64, 66, 6, "#ff8ad8", 3)
        b += HL("M64 16 L52 46 L30 50 Z", 0.5)
        return b, "#ffe27a"
    if "Crystal Shard" in n:
        b = P("M40 112 L30 70 L42 46 L52 80 Z", "#8a6ae8") + P("M88 112 L100 76 L90 56 L78 86 Z", "#8a6ae8")
        b += P("M46 116 L50 44 L64 10 L78 44 L82 116 Z", "#b89aff") + F("M64 10 L50 44 L46 116 L62 116 Z", "#ffffff", 0.4)
        b += L("M64 10 V116 M50 44 H78", "#6a4ac8", 2.5)
        b += P("M26 118 H102", OUT, 5)
        return b, "#b89aff"
    if "Orb" in n:
        b = P("M38 104 Q64 94 90 104 L96 118 H32 Z", "#8a96a8") + P("M44 100 L50 88 H78 L84 100 Z", "#c8d2dc", 4)
        b += C(64, 56, 38, "#7ad0f4") + C(64, 56, 26, "#bfeaff", 0) + C(52, 42, 10, "#ffffff", 0)
        b += L("M50 66 h10 M55 61 v10 M72 50 h8 M76 46 v8", "#ffffff", 3)
        return b, "#7ad0f4"
    if "Tome" in n:
        b = P("M22 24 Q40 18 60 26 V112 Q40 104 22 110 Z", "#7a3ab8") + P("M106 24 Q88 18 68 26 V112 Q88 104 106 110 Z", "#7a3ab8")
        b += P("M60 26 H68 V112 H60 Z", "#4a2278", 4)
        b += P("M28 30 Q42 26 56 32 V100 Q42 96 28 100 Z", "#f0e4c8", 3) + P("M100 30 Q86 26 72 32 V100 Q86 96 100 100 Z", "#f0e4c8", 3)
        b += L("M36 46 l6 -8 l6 8 m-6 -8 v16 M80 42 v16 m0 -8 l8 -8 m-8 8 l8 8", "#5ad8ff", 3.5)
        b += L("M34 74 H50 M34 84 H48 M78 74 H94 M78 84 H92", "#a8906a", 3)
        b += gem(64, 104, 4, "#5ad8ff")
        return b, "#9a5ae8"
    if "Eye of the Storm" in n:
        b = C(64, 64, 50, "#3a4a8a") + L("M64 18 a46 46 0 0 1 46 46 M110 64 a46 46 0 0 1 -46 46 M64 110 a46 46 0 0 1 -46 -46 "
                                          "M18 64 a46 46 0 0 1 46 -46", "#9ad8ff", 0)
        for a in range(0, 360, 90):
            b += rot(a, L("M64 24 Q96 26 102 56", "#bfeaff", 5, 0.9), 64, 64)
        b += P("M26 64 Q64 30 102 64 Q64 98 26 64 Z", "#f0f6ff", 4.5) + C(64, 64, 14, "#5ac8ff", 4) + C(64, 64, 6, OUT, 0)
        b += C(60, 60, 3, "#ffffff", 0)
        b += L("M74 6 L66 24 H76 L68 42", "#ffe27a", 5)
        return b, "#6ac0ff"
    raise KeyError(name)


# ---- materials ----

ORES = {"Iron": "#5e6a78", "Copper": "#e0824a", "Silver": "#e8eef6", "Mithril": "#8af0e8", "Bog": "#8a6a4a", "Star": "#ffe27a"}


def rock(c, chunks, seed, base="#7a7068"):
    b = P("M20 96 L28 58 L52 36 L82 40 L104 62 L110 96 L88 112 H40 Z", base)
    b += F("M82 40 L104 62 L110 96 L88 112 H66 L74 64 Z", shade(base, 0.75), 0.7)
    b += HL("M30 62 L52 42 L60 50 L36 72 Z", 0.3)
    pts = [(46, 62, 11), (78, 58, 9), (62, 88, 12), (90, 88, 8), (36, 92, 7)][:chunks]
    for i, (x, y, r) in enumerate(pts):
        r += (seed * 3 + i) % 3 - 1
        b += P("M%g %g L%g %g L%g %g L%g %g Z" % (x, y - r, x + r, y - r * .2, x + r * .4, y + r, x - r * .8, y + r * .4), c, 3.5)
        b += F("M%g %g L%g %g L%g %g Z" % (x, y - r + 3, x - r * .5, y + r * .2, x + r * .2, y - r * .1), "#ffffff", 0.6)
    return b


def feather(c, dk, big=False, bolt=False, curl=False):
    tx, ty = (106, 8) if big else (100, 14)
    b = P("M26 108 Q20 54 %g %g Q%g 66 34 104 Z" % (tx, ty, tx + 4), c)
    b += F("M34 104 Q%g 66 %g %g Q70 50 44 96 Z" % (tx + 4, tx, ty), dk, 0.5)
    for t in (0.3, 0.5, 0.7):
        x, y = 26 + (100 - 26) * t, 108 - 94 * t
        b += L("M%g %g l-14 -2 M%g %g l10 10" % (x - 4, y + 2, x + 4, y - 2), dk, 2.5)
    b += L("M16 120 L30 100 Q60 60 %g %g" % (tx, ty), OUT, 5) + L("M18 118 L30 100 Q60 60 96 18", "#f0e8d8", 2)
    b += HL("M30 96 Q26 60 70 30 Q44 60 36 92 Z", 0.4)
    if bolt:
        b += P("M70 36 L58 62 H68 L56 88 L82 56 H72 L84 36 Z", "#ffe27a", 3.5)
    if curl:
        b += L("M100 14 q12 4 8 16", c, 5) + L("M88 20 q16 0 14 20", shade(c, 1.3), 3)
    return b


def material(name, rank):
    n = name
    w = n.split()
    if "Fang" in n:
        b = P("M42 14 Q84 30 86 70 Q86 104 62 120 Q70 90 60 64 Q50 40 42 14 Z", "#f4ecd8")
        b += F("M86 70 Q86 104 62 120 Q70 90 64 70 Z", "#c8b890", 0.8) + HL("M48 22 Q62 34 66 50 Q58 40 48 22 Z", 0.7)
        b += P("M38 10 Q46 4 56 14 Q48 22 42 14 Z", "#c89a8a", 3.5)
        return b, "#f4ecd8"
    if "Tusk" in n:
        b = P("M20 110 Q28 50 96 20 Q110 18 106 30 Q54 60 44 114 Z", "#f4e8c8")
        b += F("M44 114 Q54 60 106 30 L102 38 Q62 70 52 114 Z", "#c8b88a", 0.8) + HL("M30 96 Q40 60 84 32 Q48 62 36 100 Z", 0.6)
        b += P("M14 104 H50 V122 H14 Z", "#5a8a3a", 4) + L("M22 104 V122 M32 104 V122 M42 104 V122", "#3a5a22", 2.5)
        return b, "#f4e8c8"
    if n == "Gnoll Hide":
        b = P("M22 30 Q40 18 64 26 Q88 18 106 30 Q98 50 108 64 Q100 84 106 104 Q84 96 64 108 Q44 96 22 104 Q28 84 20 64 Q30 50 22 30 Z", "#b88a5a")
        for x, y in ((44, 50), (78, 46), (60, 74), (88, 80), (40, 86)):
            b += E(x, y, 7, 5, "#7a5232", 0)
        b += HL("M30 34 Q44 26 60 32 Q40 36 32 54 Z", 0.35)
        return b, "#b88a5a"
    if "Leather" in n:
        # a rolled hide tied with a cord
        b = P("M30 40 H96 Q110 40 110 70 Q110 100 96 100 H30 Z", "#a8663a")
        b += F("M30 78 H104 Q102 100 96 100 H30 Z", "#7a4a22", 0.6)
        b += E(30, 70, 16, 30, "#c88a50", 5) + L("M30 56 a8 12 0 1 1 -4 22 a4 6 0 1 1 6 -10", "#7a4a22", 3)
        b += P("M64 38 H74 V102 H64 Z", "#5a3a22", 3.5) + L("M69 102 q-4 10 -10 14 M69 102 q4 10 12 12", "#5a3a22", 3.5)
        b += L("M40 48 H92", "#ffffff", 3.5, 0.4) + L("M80 92 H100", "#e8c88a", 2.5)
        return b, "#a8663a"
    if "Feather" in n and "Storm" in n:
        return feather("#5a7ad8", "#2e4488", big=True, bolt=True), "#9ad8ff"
    if "Feather" in n:
        return feather("#6a5a4a", "#3a2e24"), "#6a5a4a"
    if "Plume" in n:
        return feather("#e86aa8", "#a83a78", big=True, curl=True), "#ff8ac8"
    if "Log" in n or n == "Ash Wood":
        c = "#8a5a2a" if "Oak" in n else "#c8b8a0"
        ring_c = "#e8c890" if "Oak" in n else "#f4ecd8"
        b = P("M30 44 L90 24 Q112 26 110 50 Q106 70 92 74 L32 94 Z", c)
        b += L("M40 60 L92 42 M44 78 L96 60", shade(c, 0.7), 3)
        b += E(32, 69, 17, 26, ring_c, 5) + L("M32 53 a10 16 0 1 0 0.1 0", shade(ring_c, 0.7), 3)
        b += C(32, 69, 3, shade(ring_c, 0.6), 0)
        if "Oak" in n:
            b += P("M80 30 q6 -14 18 -10 q-4 12 -18 10 z", "#5aa83f", 3)
        else:
            b += L("M56 42 v4 M70 60 v4 M86 30 v4", "#5a4a3a", 3)
        return b, c
    if "Ore" in n or "Bog Iron" in n or "Star Metal" in n:
        key = w[0]
        c = ORES.get(key, "#9aa2ac")
        if "Star Metal" in n:
            b = P("M24 88 L34 50 L64 32 L96 44 L108 80 L86 106 H44 Z", "#4a4a66")
            b += F("M96 44 L108 80 L86 106 H66 L72 60 Z", "#2e2e48", 0.8)
            b += P(star(62, 68, 22, 9), c, 4) + C(62, 68, 5, "#ffffff", 0)
            b += sparkle(88, 58, 6) + sparkle(44, 96, 5)
            return b, "#ffe27a"
        base = "#7a7068" if key != "Bog" else "#5a5a3a"
        chunks = {"Iron": 3, "Copper": 4, "Silver": 4, "Mithril": 5, "Bog": 3}.get(key, 3)
        b = rock(c, chunks, len(n), base)
        if key == "Bog":
            b += E(64, 114, 40, 6, "#4a6a3a", 0, 0.7) + C(96, 50, 4, "#6a8a3a", 2.5)
        if key == "Mithril":
            b += sparkle(100, 36, 7, "#dffcff")
        return b, c
    if "Cloth" in n:
        # a bolt of cloth, its loose end hanging in folds
        b = P("M40 100 H92 Q96 112 88 120 Q76 112 68 120 Q58 112 48 120 Q38 112 40 100 Z", "#d8ccb0")
        b += P("M28 34 H100 V100 H28 Z", "#e8dcc0")
        b += F("M80 34 H100 V100 H80 Z", "#c8b898", 0.7)
        b += L("M28 52 H100 M28 82 H100", "#8ab0d8", 4) + L("M46 34 V100 M64 34 V100", "#d0c2a0", 2)
        b += E(28, 67, 12, 33, "#f0e6d0", 5) + E(28, 67, 5, 12, "#c8b898", 3)
        b += HL("M36 38 H96 V44 H36 Z", 0.5)
        return b, "#e8dcc0"
    if "Thread" in n:
        b = P("M34 22 H94 V34 H34 Z", "#c8a064", 4) + P("M34 94 H94 V106 H34 Z", "#c8a064", 4)
        b += P("M40 34 H88 V94 H40 Z", "#6ac8a8")
        for y in range(42, 92, 8):
            b += L("M40 %d H88" % y, "#3a8a6a", 2)
        b += L("M88 70 Q110 80 96 110 Q90 118 104 124", "#6ac8a8", 4) + HL("M44 38 H52 V90 H44 Z", 0.45)
        b += sparkle(30, 60, 6, "#e8fff4")
        return b, "#6ac8a8"
    if "Reed" in n:
        b = ""
        for x, lean, c in ((46, -10, "#7a9a3a"), (64, 0, "#8aaa4a"), (82, 10, "#6a8a2a")):
            b += L("M%g 120 Q%g 70 %g 28" % (x, x, x + lean), OUT, 8) + L("M%g 120 Q%g 70 %g 28" % (x, x, x + lean), c, 4)
            b += E(x + lean, 26, 6, 14, "#8a5a2a", 4)
        b += P("M30 110 Q40 80 52 70 Q46 90 44 112 Z", "#5a8a2a", 3.5) + E(64, 118, 40, 6, "#3a8a8a", 0, 0.6)
        return b, "#8aaa4a"
    if "Slime" in n:
        b = P("M18 104 Q14 80 36 76 Q40 40 64 30 Q88 40 92 76 Q114 80 110 104 Q64 118 18 104 Z", "#7ad83a")
        b += C(52, 70, 8, "#ffffff", 0) + C(78, 70, 8, "#ffffff", 0) + C(54, 72, 4, OUT, 0) + C(76, 72, 4, OUT, 0)
        b += HL("M44 44 Q56 34 66 36 Q52 42 48 54 Z", 0.7) + E(92, 112, 8, 5, "#7ad83a", 3.5)
        return b, "#7ad83a"
    if "Shell" in n:
        b = P("M14 80 Q20 30 64 26 Q108 30 114 80 Q64 96 14 80 Z", "#6a8a3a")
        b += P("M50 44 L78 44 L86 62 L64 76 L42 62 Z", "#a8c85a", 3.5)
        b += P("M24 70 L42 62 L40 46 Q28 52 24 70 Z", "#a8c85a", 3) + P("M104 70 L86 62 L88 46 Q100 52 104 70 Z", "#a8c85a", 3)
        b += P("M18 84 Q64 100 110 84 L108 96 Q64 110 20 96 Z", "#e8d890", 4) + HL("M36 40 Q50 30 64 30 Q48 36 42 46 Z", 0.5)
        return b, "#6a8a3a"
    if "Vine" in n:
        b = L("M20 110 C40 70 30 50 60 44 S96 30 104 12", OUT, 11) + L("M20 110 C40 70 30 50 60 44 S96 30 104 12", "#4a8a2a", 5)
        for x, y, a in ((34, 80, -60), (52, 48, -20), (82, 36, -50), (98, 20, -20), (28, 96, 30)):
            b += rot(a, P("M%g %g l8 -4 l-2 10 z" % (x, y), "#e8e0b0", 3), x, y)
        b += P("M64 42 q6 -16 20 -14 q-6 14 -20 14 z", "#6ab84a", 3.5) + P("M38 70 q-16 -2 -20 -14 q14 -2 20 14 z", "#6ab84a", 3.5)
        return b, "#4a8a2a"
    if "Pearl" in n:
        void = "Void" in n
        b = P("M12 92 Q20 60 64 56 Q108 60 116 92 Q64 116 12 92 Z", "#8a8a7a" if not void else "#3a2a5a")
        b += L("M28 84 Q64 72 100 84", shade("#8a8a7a" if not void else "#3a2a5a", 0.6), 3)
        c = "#b8b8a0" if not void else "#4a1a7a"
        b += C(64, 54, 26, c)
        if void:
            b += C(64, 54, 14, "#1a0a2e", 0) + L("M50 44 a18 18 0 0 1 26 -4", "#c89aff", 3.5) + C(56, 44, 4, "#e8d0ff", 0)
        else:
            b += C(64, 54, 18, "#d0d0b8", 0) + C(56, 46, 6, "#ffffff", 0) + E(72, 64, 5, 3, "#8a8a6a", 0, 0.7)
        return b, "#9a5ae8" if void else "#d0d0b8"
    if "Oil" in n:
        b = P("M52 14 H76 V26 H52 Z", "#8a5a2a", 4) + P("M56 26 H72 V42 Q104 54 100 86 Q96 118 64 118 Q32 118 28 86 Q24 54 56 42 Z", "#c8e0e8")
        b += F("M33 80 Q36 62 64 62 Q92 62 95 80 Q96 112 64 112 Q32 112 33 80 Z", "#5a2a3a")
        b += HL("M38 66 Q44 52 56 48 Q46 60 44 74 Z", 0.7) + E(76, 86, 8, 4, "#a84a5a", 0)
        b += F("M62 86 q-8 8 -4 14 q8 2 10 -6 q0 -4 -6 -8 z", "#a84a5a")
        return b, "#a84a5a"
    if "Bark" in n:
        # a curled strip of bark, cracked lengthwise
        shadow = "Shadow" in n
        c = "#9a7250" if not shadow else "#3e3050"
        inner = "#e0c08a" if not shadow else "#6a4a8a"
        b = P("M20 88 L34 80 L30 70 L44 62 L40 52 L56 44 L54 34 L70 28 L72 18 L92 14 Q110 22 108 40 Q92 38 84 52 "
              "Q78 66 62 78 Q46 92 34 106 Q16 104 20 88 Z", c)
        b += P("M92 14 Q110 22 108 40 Q98 30 92 14 Z", inner, 3.5)
        b += P("M20 88 Q16 104 34 106 Q24 98 20 88 Z", inner, 3.5)
        b += L("M38 84 Q60 60 84 28 M48 92 Q70 66 96 34", shade(c, 0.6), 3.5)
        b += HL("M32 82 L42 74 L40 66 L52 58 Z", 0.35)
        if shadow:
            b += L("M64 94 q8 -10 0 -18 q-8 -8 2 -16 M86 84 q8 -8 2 -16", "#b89aff", 3.5, 0.9) + C(60, 60, 3, "#e0d0ff", 0) + C(70, 52, 3, "#e0d0ff", 0)
        else:
            b += P("M90 60 q18 0 22 16 q-16 2 -22 -16 z", "#8ab84a", 3.5)
        return b, "#9a7ae8" if shadow else c
    if "Silk" in n:
        b = L("M10 10 L118 118 M118 10 L10 118 M64 4 V124 M4 64 H124", "#e8ecf4", 2.5, 0.8)
        for r in (18, 34, 50):
            pts = " ".join("%s%.1f %.1f" % ("M" if i == 0 else "L", 64 + r * math.cos(math.radians(a)), 64 + r * math.sin(math.radians(a)))
                           for i, a in enumerate(range(0, 361, 45)))
            b += L(pts, "#e8ecf4", 2.5, 0.8)
        b += C(64, 64, 16, "#f4f6fa") + L("M50 58 Q64 52 78 58 M50 70 Q64 64 78 70", "#b8c0d0", 3)
        b += L("M64 80 Q60 100 70 118", "#ffffff", 3) + HL("M54 56 Q58 50 66 50 Q58 54 56 62 Z", 0.8)
        return b, "#f4f6fa"
    if "Gargoyle" in n:
        b = P("M20 106 L24 44 L44 26 L84 26 L104 44 L108 106 Z", "#7a808a")
        b += F("M84 26 L104 44 L108 106 H80 Z", "#5a606a", 0.8)
        b += P("M40 46 L54 56 L40 60 Z", "#ffd24a", 3) + P("M88 46 L74 56 L88 60 Z", "#ffd24a", 3)
        b += L("M44 84 L52 76 L60 84 L68 76 L76 84 L84 76", OUT, 3.5) + L("M34 30 L24 12 L46 26 M94 30 L104 12 L82 26", OUT, 0)
        b += P("M30 36 L20 10 L50 26 Z", "#8a909a", 4) + P("M98 36 L108 10 L78 26 Z", "#8a909a", 4) + L("M90 62 L96 74 L90 86", OUT, 3)
        return b, "#9aa2ac"
    if "Obsidian" in n:
        b = P("M30 112 L22 60 L56 12 L80 40 L104 30 L100 96 L70 118 Z", "#2e2838")
        b += F("M56 12 L80 40 L70 118 L30 112 L48 64 Z", "#4a4258") + L("M56 12 L48 64 L30 112 M80 40 L70 118", "#8a7aa8", 2.5)
        b += HL("M54 22 L46 60 L32 90 L28 62 Z", 0.35) + L("M84 46 L96 38", "#c8b0ff", 3)
        return b, "#8a6ae8"
    if "Glass" in n:
        # a lump of sand-fused glass: clear amber facets on a bed of sand
        b = E(64, 108, 44, 10, "#e8c070", 4)
        b += P("M26 104 L32 58 L56 26 L84 34 L102 66 L96 104 Z", "#f0b860")
        b += F("M56 26 L84 34 L102 66 L64 62 Z", "#ffe0a0") + F("M26 104 L32 58 L64 62 L60 104 Z", "#d8903a", 0.8)
        b += L("M32 58 L64 62 L102 66 M64 62 L56 26 M64 62 L60 104", "#a86a2a", 2.5)
        b += HL("M38 56 L56 32 L60 40 L44 60 Z", 0.75) + HL("M84 44 l6 10 l-4 2 z", 0.9)
        return b, "#f4c87a"
    if "Scarab" in n:
        b = L("M36 56 L18 46 M34 76 L14 78 M38 94 L22 110 M92 56 L110 46 M94 76 L114 78 M90 94 L106 110", OUT, 5)
        b += P("M52 26 Q64 18 76 26 L78 38 H50 Z", "#3a5a4a", 4)
        b += P("M36 50 Q40 36 64 36 Q88 36 92 50 Q100 90 64 114 Q28 90 36 50 Z", "#2e8a7a")
        b += L("M64 38 V112", OUT, 3.5) + F("M40 48 Q46 40 60 40 Q48 52 46 76 Z", "#ffffff", 0.35)
        b += C(50, 78, 5, GOLD, 2.5) + C(78, 78, 5, GOLD, 2.5) + L("M56 24 L50 12 M72 24 L78 12", OUT, 4)
        return b, "#2e8a7a"
    if "Scale" in n:
        # one broad scale plate, scalloped with the small scales of its hide
        dragon = "Dragon" in n
        c = "#5aa84a" if not dragon else "#c8303a"
        dk = shade(c, 0.65)
        b = P("M64 14 Q106 16 108 58 Q104 96 64 118 Q24 96 20 58 Q22 16 64 14 Z", c)
        b += F("M64 14 Q106 16 108 58 Q104 96 64 118 Z", dk, 0.35)
        for row, (y, xs) in enumerate(((44, (36, 52, 68, 84)), (62, (44, 60, 76, 92)), (80, (46, 62, 78)), (98, (56, 72)))):
            for x in xs:
                x2 = x - 4 if row % 2 else x
                b += L("M%g %g a8 8 0 0 0 16 0" % (x2 - 4, y), dk, 3)
        b += HL("M30 52 Q32 24 58 20 Q40 32 38 56 Z", 0.5)
        if dragon:
            b += L("M64 14 Q106 16 108 58 Q104 96 64 118", GOLD, 3)
            b += P("M64 24 L70 36 L64 34 L58 36 Z", "#ffb030", 3)
        return b, c
    if "Coin" in n:
        b = E(70, 90, 38, 18, "#b07a1a") + E(70, 84, 38, 18, GOLD) + E(70, 84, 28, 12, "#ffd870", 3)
        b += E(50, 62, 36, 17, "#b07a1a") + E(50, 56, 36, 17, "#e0a030") + L("M40 50 l10 10 M50 50 l-10 10", "#8a5a1a", 3.5)
        b += O(50, 55, 9, "#8a5a1a", 3)
        b += HL("M26 50 Q36 42 54 42 Q38 46 32 54 Z", 0.6) + P("M90 20 l10 20 l-16 -6 z", "#5a5a5a", 3)
        return b, GOLD
    if "Sunstone" in n:
        rays = "".join(L("M%g %g L%g %g" % (64 + 38 * math.cos(a), 64 + 38 * math.sin(a), 64 + 54 * math.cos(a), 64 + 54 * math.sin(a)), "#ffb030", 5)
                       for a in [math.radians(d) for d in range(0, 360, 45)])
        b = rays + P("M64 22 L92 38 L98 70 L78 100 H50 L30 70 L36 38 Z", "#ff9a2a")
        b += F("M64 22 L92 38 L98 70 L64 64 Z", "#ffd24a") + F("M36 38 L64 22 L64 64 L30 70 Z", "#ffe27a") + L("M64 22 V64 L30 70 M64 64 L98 70 M64 64 L64 100", "#c86a1a", 2)
        return b, "#ffb030"
    if "Dust" in n:
        b = P("M30 60 Q24 44 44 40 H84 Q104 44 98 60 Q110 90 90 112 H38 Q18 90 30 60 Z", "#8a6a4a")
        b += P("M40 40 Q64 30 88 40 Q84 26 64 26 Q44 26 40 40 Z", "#e8dcc0", 4) + L("M40 44 Q64 52 88 44", "#c8303a", 4)
        b += E(64, 30, 24, 7, "#9ab88a", 3.5) + C(52, 18, 4, "#9ab88a", 0) + C(70, 12, 3, "#9ab88a", 0) + C(80, 22, 3.5, "#9ab88a", 0)
        b += P("M50 70 Q52 60 64 60 Q76 60 78 70 Q78 80 72 84 V90 H56 V84 Q50 80 50 70 Z", "#e8dcc0", 3)
        b += C(58, 72, 3, OUT, 0) + C(70, 72, 3, OUT, 0)
        return b, "#9ab88a"
    if "Frost Crystal" in n:
        b = ""
        for a, h, c in ((-30, 54, "#8ad0f4"), (30, 54, "#8ad0f4"), (0, 74, "#bfeaff")):
            b += rot(a, P("M64 %g L74 %g L72 110 H56 L54 %g Z" % (112 - h, 124 - h, 124 - h), c) + F("M64 %g L54 %g L56 110 H62 Z" % (112 - h, 124 - h), "#ffffff", 0.55), 64, 110)
        b += E(64, 114, 34, 6, "#e8f8ff", 4)
        return b, "#8ad8ff"
    if "Glacier Heart" in n:
        b = P("M64 116 C20 86 10 58 22 38 C34 20 56 24 64 42 C72 24 94 20 106 38 C118 58 108 86 64 116 Z", "#8ad0f4")
        b += F("M64 42 L44 30 L30 52 L64 116 Z", "#bfeaff") + F("M64 42 L90 28 L104 52 L64 116 Z", "#5aa8d8")
        b += L("M64 42 V116 M30 52 L64 70 L104 52", "#ffffff", 2.5, 0.8) + HL("M30 44 Q38 30 50 32 Q38 38 36 50 Z", 0.8)
        return b, "#8ad8ff"
    if "Rune" in n:
        b = P("M30 20 Q64 8 98 20 L106 98 Q64 120 22 98 Z", "#8a8a80") + F("M98 20 L106 98 Q84 110 70 112 L76 18 Z", "#6a6a60", 0.8)
        b += L("M52 40 V92 M52 40 L74 56 L52 66 M62 66 L78 92", OUT, 9) + L("M52 40 V92 M52 40 L74 56 L52 66 M62 66 L78 92", "#5ae8ff", 4.5)
        b += HL("M34 26 Q50 18 64 18 Q44 26 38 40 Z", 0.45)
        return b, "#5ae8ff"
    if "Ember" in n:
        b = P("M64 8 Q94 36 92 72 Q90 104 64 112 Q38 104 36 72 Q36 50 52 38 Q50 56 60 60 Q56 34 64 8 Z", "#ff6a1a")
        b += P("M64 46 Q82 62 78 84 Q74 100 64 100 Q54 100 50 84 Q48 66 64 46 Z", "#ffd24a", 0)
        b += C(58, 80, 3.5, OUT, 0) + C(70, 80, 3.5, OUT, 0) + E(64, 118, 22, 4, "#ff9a3a", 0, 0.5)
        return b, "#ff8a3a"
    raise KeyError(name)


# ---- recipes ----

def silhouette(body, color="#6a4a2a", paper="#f0dca8"):
    """The same drawing in one ink on the paper: highlights dropped, fills in ink, outlines in the paper's colour so
    the parts stay apart."""
    body = re.sub(r'<[a-z]+ [^>]*opacity="[^"]*"[^>]*/>', "", body)
    body = body.replace('"%s"' % OUT, '"PAPER"')

    def thin(m):  # paper lines at half the outline's width, so thin things keep their body
        return re.sub(r'stroke-width="([0-9.]+)"', lambda w: 'stroke-width="%g"' % (float(w.group(1)) * 0.5), m.group(0))
    body = re.sub(r'<[^>]*stroke="PAPER"[^>]*>', thin, body)
    body = re.sub(r'(fill|stroke)="#[0-9a-fA-F]{6}"', r'\1="%s"' % color, body)
    return body.replace('"PAPER"', '"%s"' % paper)


def helmet():
    """A knight's helm: the armour recipes' own picture."""
    b = P("M24 96 Q20 30 64 20 Q108 30 104 96 Q100 112 84 112 V84 H44 V112 Q28 112 24 96 Z", "#b8c0ca")
    b += P("M36 60 H92 V72 H36 Z", OUT, 0) + P("M58 12 H70 V40 H58 Z", "#c8303a", 4)
    return b


def recipe(inner):
    paper = "#f0dca8"
    body = P("M18 18 H110 V110 H18 Z", paper, 6)
    body += F("M18 18 H110 V30 H18 Z", "#d8bc80") + F("M102 22 H110 V106 H102 Z", "#e0c48a")
    body += P("M10 10 H118 Q126 16 118 24 H10 Q2 16 10 10 Z", "#b86a2a", 5) + P("M10 104 H118 Q126 110 118 118 H10 Q2 110 10 104 Z", "#b86a2a", 5)
    body += L("M14 13 H114 M14 107 H114", "#e8a060", 2.5, 0.8)
    body += '<g transform="translate(29 24) scale(0.55)">%s</g>' % silhouette(inner, paper=paper)
    body += L("M28 98 H52", "#b8955a", 3) + C(98, 96, 6, "#c8303a", 4) + C(96, 94, 2, "#ffffff", 0)
    return svg(128, 128, body)


def load(name):
    with open(os.path.join(DATA, name)) as f:
        return json.load(f)["listItemModel"]


def item_icon(it):
    name, rank = it["name"], RANK.get(it["gameItemType"], 0)
    kind, hero = it["itemType"], it["characterType"]
    if kind == "Weapon":
        if hero == "Knight":
            p = SWORDS[name]
            return sword(p, rank), p["gem"] if p.get("gem") else p["blade"]
        if hero == "Archer":
            p = BOWS[name]
            return bow(p, rank), p["fl"]
        p = STAFFS[name]
        return staff(p, rank), p["c"]
    if kind == "Armor":
        return {"Knight": armor_knight, "Archer": armor_archer, "Magic": armor_mage}[hero](name, rank)
    if kind == "Artifact":
        return artifact(name, rank)
    return material(name, rank)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "assets"
    files = {}
    for src in ("GameItemsWeapon.json", "GameItemsArmor.json", "GameItemsArtifact.json", "GameItemsMaterial.json"):
        for it in load(src):
            try:
                body, accent = item_icon(it)
            except KeyError:
                sys.exit("item %s \"%s\" (%s, %s) has no drawing yet: add one to %s" % (
                    it["itemID"], it["name"], it["itemType"], it["characterType"], os.path.basename(__file__)))
            files["item_%d" % it["itemID"]] = dressed(body, RANK.get(it["gameItemType"], 0), accent)
    weapons = {"knight": sword(SWORDS["Iron Sword"], 0), "archer": bow(BOWS["Hunting Bow"], 0),
               "magic": staff(STAFFS["Silver Staff"], 0)}
    armours = {"knight": armor_knight("Plate Mail", 0)[0], "archer": armor_archer("Ranger's Cloak", 0)[0],
               "magic": armor_mage("Linen Robe", 0)[0]}
    files["recipe_weapon"] = recipe(weapons["knight"] + '<g transform="translate(128 0) scale(-1 1)">%s</g>' % weapons["knight"])
    files["recipe_armor"] = recipe(helmet())
    files["recipe_artifact"] = recipe(artifact("Silver Ring", 1)[0])
    files["recipe_material"] = recipe(material("Iron Ore", 0)[0])
    for hero in ("knight", "archer", "magic"):
        files["recipe_weapon_%s" % hero] = recipe(weapons[hero])
        files["recipe_armor_%s" % hero] = recipe(armours[hero])
    seen = {}
    for name, text in files.items():
        if text in seen:
            sys.exit("%s draws the same as %s" % (name, seen[text]))
        seen[text] = name
    out = os.path.join(root, "Sprites", "items")
    os.makedirs(out, exist_ok=True)
    for name, text in sorted(files.items()):
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(text)
    print("wrote %d files" % len(files))


if __name__ == "__main__":
    main()
