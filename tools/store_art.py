#!/usr/bin/env python3
"""Writes the store's pictures: the five treasure chests closed and open
(Sprites/chests/chest_<type>[_open].svg, by the box's treasure type: wooden,
silver, gold, platinum, diamond), the two lucky wheels and their pointer,
the VIP crown, the burst behind an opening chest, the black market's
lantern, the sold-out stamp and the shop's section icons (under ui/).

    tools/store_art.py [assets]
"""
import math
import os
import sys

from map_art import OUT, shade, svg, grad

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
GOLD, GOLD_D = "#f2c23a", "#b07a1a"


def P(d, fill, w=6):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (d, fill, OUT, w)


def F(d, fill, op=None):
    return '<path d="%s" fill="%s"%s/>' % (d, fill, ' opacity="%g"' % op if op is not None else "")


def C(cx, cy, r, fill, w=6, op=None):
    s = ' stroke="%s" stroke-width="%g"' % (OUT, w) if w else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s%s/>' % (cx, cy, r, fill, s, ' opacity="%g"' % op if op else "")


def star(cx, cy, r1, r2, n=4, a0=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(a0 + i * 180.0 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# ---- chests ------------------------------------------------------------------------------
# wood / body colour, metal bands, gem of the lock, glow inside
CHESTS = [
    ("#a0622e", "#8a8a92", "#e04040", "#ffd27a"),   # wooden, iron bands
    ("#5b6a86", "#e6ecf4", "#4aa0ff", "#dff0ff"),   # silver
    ("#9c3c28", GOLD, "#3ad07a", "#fff0a0"),        # gold
    ("#2f7a86", "#dff6f8", "#c06aff", "#e8fcff"),   # platinum
    ("#3a3a9c", "#a8f0ff", "#ff6ad0", "#c8f4ff"),   # diamond
]


def chest(kind, opened):
    wood, metal, jewel, glow = CHESTS[kind]
    w_d, w_l, m_d = shade(wood, 0.7), shade(wood, 1.3), shade(metal, 0.72)
    body = []
    defs = grad("wood", w_l, w_d) + grad("metal", shade(metal, 1.25), m_d)
    defs += ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="%s"/>'
             '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (glow, glow))
    # shadow on the ground
    body.append('<ellipse cx="128" cy="226" rx="96" ry="16" fill="#000" opacity="0.28"/>')
    if opened:
        # the lid thrown back, its inside showing
        body.append(C(128, 120, 104, "url(#glow)", 0))
        body.append(P("M44 112 L60 40 Q128 18 196 40 L212 112 Z", shade(wood, 0.5)))
        body.append(F("M62 100 L74 52 Q128 36 182 52 L194 100 Z", shade(wood, 0.38)))
        body.append(P("M52 46 Q128 22 204 46 L200 60 Q128 38 56 60 Z", "url(#metal)", 5))
    # the box
    body.append(P("M36 118 H220 V208 Q220 218 210 218 H46 Q36 218 36 208 Z", "url(#wood)"))
    # planks
    for y in (148, 180):
        body.append('<path d="M40 %d H216" stroke="%s" stroke-width="4" opacity="0.55"/>' % (y, w_d))
    body.append(F("M44 124 H212 V134 H44 Z", "#ffffff", 0.16))
    # bands and corners
    for x in (58, 182):
        body.append(P("M%d 118 H%d V218 H%d Z" % (x, x + 16, x), "url(#metal)", 4))
    body.append(P("M36 118 H220 V132 H36 Z", "url(#metal)", 4))
    if opened:
        # treasure spilling over the rim: coins and gems
        for cx, cy, r in ((88, 112, 13), (112, 104, 14), (140, 108, 13), (166, 112, 12), (126, 96, 12)):
            body.append(C(cx, cy, r, GOLD, 4))
            body.append(C(cx - 3, cy - 3, r * 0.45, "#fff6c8", 0))
        body.append(P("M150 86 L162 74 L174 86 L162 104 Z", jewel, 4))
        body.append(P("M92 90 L102 80 L112 90 L102 104 Z", shade(jewel, 1.3), 4))
        for cx, cy, s in ((70, 70, 12), (196, 78, 10), (140, 50, 14)):
            body.append(F(star(cx, cy, s, s * 0.3), "#fffbe0", 0.95))
    else:
        # the lid: an arch with bands
        body.append(P("M36 118 V86 Q36 44 128 44 Q220 44 220 86 V118 Z", "url(#wood)"))
        body.append(F("M46 92 Q48 56 128 54 Q208 56 210 92 V100 Q200 66 128 64 Q56 66 46 100 Z", "#ffffff", 0.18))
        for x in (58, 182):
            body.append(P("M%d 118 V66 Q%d 56 %d 54 V118 Z" % (x, x + 8, x + 16), "url(#metal)", 4))
        body.append(P("M36 108 H220 V122 H36 Z", "url(#metal)", 4))
        # the lock
        body.append(P("M108 102 H148 V146 Q148 154 140 154 H116 Q108 154 108 146 Z", "url(#metal)", 5))
        body.append(P("M128 112 L138 124 L128 138 L118 124 Z", jewel, 3))
        body.append(F("M124 116 L128 112 L132 117 L127 121 Z", "#ffffff", 0.8))
    # rivets
    for x in (66, 190):
        for y in (150, 200):
            body.append(C(x, y, 3.5, shade(metal, 1.3), 2))
    return svg(256, 256, "\n".join(body), defs)


for kind in range(5):
    write("Sprites/chests/chest_%d.svg" % kind, chest(kind, False))
    write("Sprites/chests/chest_%d_open.svg" % kind, chest(kind, True))


# ---- wheels ----------------------------------------------------------------------------
def wheel(slots, colours, rim, hub):
    cx = cy = 300
    r = 270
    body = [C(cx, cy, 292, OUT, 0), C(cx, cy, 284, rim, 0)]
    # studs on the rim
    for i in range(slots * 2):
        a = math.radians(-90 + i * 360.0 / (slots * 2))
        body.append(C(cx + 278 * math.cos(a), cy + 278 * math.sin(a), 7, "#fff6c8" if i % 2 == 0 else shade(rim, 0.7), 2))
    sector = 360.0 / slots
    for i in range(slots):
        # slot i is centred i sectors clockwise from the top
        a0 = math.radians(-90 + (i - 0.5) * sector)
        a1 = math.radians(-90 + (i + 0.5) * sector)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        col = colours[i % len(colours)]
        body.append('<path d="M%g %g L%.1f %.1f A%d %d 0 0 1 %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="5"/>'
                    % (cx, cy, x0, y0, r, r, x1, y1, col, OUT))
        # light on the outer band
        xm0, ym0 = cx + (r - 26) * math.cos(a0), cy + (r - 26) * math.sin(a0)
        xm1, ym1 = cx + (r - 26) * math.cos(a1), cy + (r - 26) * math.sin(a1)
        body.append('<path d="M%.1f %.1f L%.1f %.1f A%d %d 0 0 1 %.1f %.1f L%.1f %.1f A%d %d 0 0 0 %.1f %.1f Z" '
                    'fill="#ffffff" opacity="0.16"/>' % (xm0, ym0, x0, y0, r, r, x1, y1, xm1, ym1, r - 26, r - 26, xm0, ym0))
    body.append(C(cx, cy, 62, hub, 6))
    body.append(C(cx, cy, 40, shade(hub, 1.3), 4))
    body.append(F(star(cx, cy, 26, 10, 4), "#fff6c8", 0.9))
    return svg(600, 600, "\n".join(body))


write("ui/store_wheel.svg", wheel(12, ["#d8443a", "#f2a83a", "#3a8ad8", "#5cb85c", "#9b59d0", "#e8c33a"],
                                  "#8a4a22", GOLD))
write("ui/store_wheel_gold.svg", wheel(8, ["#f2c23a", "#b07a1a", "#ffe27a", "#c8902a"], GOLD_D, "#fff0a0"))
write("ui/store_pointer.svg", svg(120, 150, P("M20 20 H100 L60 138 Z", "#d8443a") +
                                   F("M34 30 H60 L52 60 Z", "#ffffff", 0.45) + C(60, 44, 16, GOLD, 5)))

# ---- the burst, the VIP crown, the lantern, the stamp and the section icons ---------------
rays = "".join('<path d="M256 256 L%.1f %.1f L%.1f %.1f Z" fill="#fff3b0" opacity="0.75"/>' % (
    256 + 250 * math.cos(math.radians(a - 6)), 256 + 250 * math.sin(math.radians(a - 6)),
    256 + 250 * math.cos(math.radians(a + 6)), 256 + 250 * math.sin(math.radians(a + 6))) for a in range(0, 360, 30))
write("ui/store_burst.svg", svg(512, 512, rays + C(256, 256, 110, "url(#g)", 0),
                                '<radialGradient id="g"><stop offset="0" stop-color="#ffffff"/>'
                                '<stop offset="1" stop-color="#fff0a0" stop-opacity="0"/></radialGradient>'))

crown = [P("M24 104 L16 40 L48 70 L64 26 L80 70 L112 40 L104 104 Z", GOLD),
         F("M30 98 L26 58 L48 80 L64 42 L64 98 Z", "#fff6c8", 0.35),
         P("M22 100 H106 V118 H22 Z", GOLD_D, 5),
         C(64, 62, 9, "#e0406a", 4), C(36, 88, 6, "#4aa0ff", 3), C(92, 88, 6, "#4aa0ff", 3)]
write("ui/store_vip.svg", svg(128, 128, "\n".join(crown) +
                              '<text x="64" y="116" font-family="League Spartan, DejaVu Sans" font-weight="bold" '
                              'font-size="22" text-anchor="middle" fill="%s">VIP</text>' % OUT))

lantern = [P("M44 20 H84 L90 34 H38 Z", "#3a3340", 5), P("M38 34 H90 V102 Q90 112 80 112 H48 Q38 112 38 102 Z", "#4b3f55"),
           P("M48 44 H80 V100 H48 Z", "url(#fire)", 4), P("M56 14 Q64 2 72 14", "none", 5),
           F("M60 58 Q64 48 68 58 Q72 70 64 82 Q56 70 60 58 Z", "#fff6c8", 0.9)]
write("ui/store_lantern.svg", svg(128, 128, "\n".join(lantern), grad("fire", "#ffd24a", "#e0602a")))

stamp = ('<g transform="rotate(-14 150 60)">' + P("M14 14 H286 V106 H14 Z", "#e0402a", 8) +
         '<rect x="26" y="26" width="248" height="68" fill="none" stroke="#fff3e0" stroke-width="4"/>'
         '<text x="150" y="78" font-family="League Spartan, DejaVu Sans" font-weight="bold" font-size="44" '
         'text-anchor="middle" fill="#fff3e0">SOLD OUT</text></g>')
write("ui/store_sold_out.svg", svg(300, 120, stamp))

write("ui/store_chest_icon.svg", chest(2, False))
write("ui/store_offer_icon.svg", svg(128, 128, P(star(64, 64, 56, 26, 8), "#e0406a") +
                                     P(star(64, 64, 34, 16, 8), GOLD, 4) + C(64, 64, 12, "#fff6c8", 3)))
print("store art written to", ROOT)
