#!/usr/bin/env python3
"""Writes the art of the map and castle screens and the zone-run buffs: the ten
zone cards and zone maps (each zone in its own palette and props), the level
nodes and their icons, the path dots, the chests, the castle in four stages
with its stat and skill icons, and the buff cards.

    tools/map_art.py [assets]
"""
import math
import os
import random
import sys

OUT = "#2a1a12"


def shade(c, f):
    h = c.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, g, b = (int(v * f) for v in (r, g, b))
    else:
        r, g, b = (int(v + (255 - v) * (f - 1)) for v in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, body))


def grad(gid, top, bottom, vertical=True):
    x2, y2 = (0, 1) if vertical else (1, 0)
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%d" y2="%d"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, x2, y2, top, bottom))


# Each zone: sky top/bottom, far hills, near ground, ground shade, path colour, prop kind, accent.
ZONES = [
    dict(sky=("#8fd3ff", "#e6f7ff"), far="#5fa35a", near="#3f8a3c", ground="#5aa04a", path="#d9c08a", prop="pine", accent="#2f6b2e"),
    dict(sky=("#7fb8b0", "#cfe8de"), far="#4d8c80", near="#2e6e64", ground="#3f7f70", path="#a8a37a", prop="swamp", accent="#1f4f48"),
    dict(sky=("#f2a06a", "#ffd9a8"), far="#8a4a3a", near="#5e3028", ground="#7a3f30", path="#c98f5a", prop="volcano", accent="#ff6a1a"),
    dict(sky=("#ffd27a", "#fff1c8"), far="#e0b060", near="#c9923f", ground="#dcae62", path="#f3dca0", prop="desert", accent="#9a6a2a"),
    dict(sky=("#a9b8d6", "#e4e9f4"), far="#8794b4", near="#647296", ground="#7d8aa8", path="#c9cfdc", prop="misty", accent="#4e5a7a"),
    dict(sky=("#a8e4ff", "#f2fbff"), far="#c8ecf8", near="#9fd4ea", ground="#d8f1fa", path="#ffffff", prop="ice", accent="#5aa8cc"),
    dict(sky=("#c98a5a", "#f0c89a"), far="#7a4f36", near="#5a3524", ground="#8a5a3a", path="#c09060", prop="darkdesert", accent="#3a2216"),
    dict(sky=("#9fd8ff", "#f0fbff"), far="#9fcf6a", near="#7ab04a", ground="#a6d070", path="#e8d9a0", prop="plains", accent="#5a8a2a"),
    dict(sky=("#3a3360", "#6b5a8a"), far="#2e4a3a", near="#1f3328", ground="#2e4a36", path="#6a6a4a", prop="darkforest", accent="#b0ff6a"),
    dict(sky=("#1a2448", "#3a4a70"), far="#22403e", near="#143030", ground="#1f3d3a", path="#4a6a5a", prop="nightswamp", accent="#ffe27a"),
]


def tree(x, y, s, c):
    return ('<path d="M%.0f %.0f l%.0f %.0f h%.0f z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M%.0f %.0f l%.0f %.0f h%.0f z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" fill="#6a4a2a" stroke="%s" stroke-width="4"/>'
            % (x, y - s * 1.6, -s * 0.7, s * 0.9, s * 1.4, c, OUT,
               x, y - s * 1.1, -s * 0.85, s * 1.0, s * 1.7, shade(c, 0.85), OUT,
               x - s * 0.12, y - s * 0.1, s * 0.24, s * 0.3, OUT))


def prop(kind, x, y, s, z):
    """One decoration of a zone at (x, y) (its foot), size s."""
    a = z["accent"]
    if kind in ("pine", "darkforest"):
        c = "#2f7a34" if kind == "pine" else "#1d3a2a"
        out = tree(x, y, s, c)
        if kind == "darkforest":
            out += '<circle cx="%.0f" cy="%.0f" r="%.1f" fill="%s"/><circle cx="%.0f" cy="%.0f" r="%.1f" fill="%s"/>' % (
                x - s * 0.15, y - s * 0.8, s * 0.06, a, x + s * 0.15, y - s * 0.8, s * 0.06, a)
        return out
    if kind in ("swamp", "nightswamp"):
        c = "#5a4a3a" if kind == "swamp" else "#3a3a3a"
        return ('<path d="M%.0f %.0f q%.0f %.0f %.0f %.0f m0 0 q%.0f %.0f %.0f %.0f m%.0f %.0f q%.0f %.0f %.0f %.0f" '
                'fill="none" stroke="%s" stroke-width="%.0f" stroke-linecap="round"/>'
                '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" stroke="%s" stroke-width="4"/>'
                % (x, y, s * 0.1, -s * 0.8, 0, -s * 1.5, s * 0.3, -s * 0.2, s * 0.5, -s * 0.4, -s * 0.5, s * 0.4,
                   -s * 0.3, -s * 0.1, -s * 0.5, -s * 0.2, c, s * 0.14,
                   x, y + s * 0.05, s * 0.5, s * 0.12, shade(z["ground"], 0.7), OUT))
    if kind == "volcano":
        return ('<path d="M%.0f %.0f l%.0f %.0f h%.0f l%.0f %.0f z" fill="#4a2a22" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M%.0f %.0f l%.0f %.0f l%.0f %.0f z" fill="%s"/>'
                % (x - s, y, s * 0.7, -s * 1.2, s * 0.6, s * 0.7, s * 1.2, OUT,
                   x - s * 0.3, y - s * 1.2, s * 0.3, s * 0.6, s * 0.3, -s * 0.6, a))
    if kind in ("desert", "darkdesert"):
        if (int(x) + int(y)) % 2:
            c = "#5a9a4a" if kind == "desert" else "#6a5a3a"
            return ('<path d="M%.0f %.0f v%.0f m0 %.0f h%.0f v%.0f m%.0f %.0f h%.0f v%.0f" fill="none" stroke="%s" '
                    'stroke-width="%.0f" stroke-linecap="round" stroke-linejoin="round"/>'
                    % (x, y, -s * 1.4, s * 0.6, -s * 0.4, -s * 0.4, s * 0.4, s * 0.2, s * 0.4, -s * 0.5, c, s * 0.22))
        c = "#c9a05a" if kind == "desert" else "#7a5236"
        return ('<path d="M%.0f %.0f l%.0f %.0f l%.0f %.0f z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                % (x - s * 0.8, y, s * 0.8, -s * 1.1, s * 0.8, s * 1.1, c, OUT))
    if kind in ("misty", "ice"):
        c = "#8a96b8" if kind == "misty" else "#e8f8ff"
        return ('<path d="M%.0f %.0f l%.0f %.0f l%.0f %.0f z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M%.0f %.0f l%.0f %.0f l%.0f %.0f l%.0f %.0f z" fill="#ffffff" opacity="0.85"/>'
                % (x - s, y, s, -s * 1.5, s, s * 1.5, c, OUT,
                   x - s * 0.35, y - s * 0.97, s * 0.35, -s * 0.53, s * 0.35, s * 0.53, -s * 0.35, s * 0.1))
    if kind == "plains":
        return ('<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" fill="#e8d2a0" stroke="%s" stroke-width="4"/>'
                '<path d="M%.0f %.0f l%.0f %.0f l%.0f %.0f M%.0f %.0f l%.0f %.0f l%.0f %.0f" stroke="%s" stroke-width="%.0f" fill="none" stroke-linecap="round"/>'
                % (x - s * 0.2, y - s * 1.0, s * 0.4, s * 1.0, OUT,
                   x - s * 0.6, y - s * 1.5, s * 0.6, s * 0.5, s * 0.6, s * 0.5,
                   x - s * 0.6, y - s * 0.5, s * 0.6, -s * 0.5, s * 0.6, -s * 0.5, "#7a5a3a", s * 0.1))
    return ""


def landscape(z, w, h, top, seed):
    """Far hills, near ground and props below y = top."""
    rnd = random.Random(seed)
    body = '<path d="M0 %d ' % (top + 60)
    for i in range(0, w + 120, 120):
        body += 'Q%d %d %d %d ' % (i + 60, top + rnd.randint(-40, 20), i + 120, top + 60)
    body += 'V%d H0 Z" fill="%s" stroke="%s" stroke-width="6"/>' % (h, z["far"], OUT)
    body += '<path d="M0 %d Q%d %d %d %d T%d %d V%d H0 Z" fill="%s" stroke="%s" stroke-width="6"/>' % (
        top + 160, w // 4, top + 100, w // 2, top + 170, w, top + 140, h, z["near"], OUT)
    for _ in range(9):
        x = rnd.randint(40, w - 40)
        y = rnd.randint(top + 180, top + 320)
        body += prop(z["prop"], x, y, rnd.randint(40, 70), z)
    return body


def sky_extras(z, w, top, zone):
    out = ""
    if z["prop"] in ("darkforest", "nightswamp"):
        out += '<circle cx="%d" cy="140" r="70" fill="#fff6c8" stroke="%s" stroke-width="6"/>' % (w - 150, OUT)
        for i in range(14):
            out += '<circle cx="%d" cy="%d" r="3" fill="#fff8d8"/>' % ((i * 97) % w, 60 + (i * 53) % (top - 80))
    else:
        out += '<circle cx="%d" cy="150" r="62" fill="#fff2a8" stroke="%s" stroke-width="6"/>' % (w - 140, OUT)
        for i in range(3):
            cx, cy = 120 + i * 190, 120 + (i % 2) * 90
            out += ('<path d="M%d %d a40 40 0 0 1 70 -20 a50 50 0 0 1 90 20 z" fill="#ffffff" opacity="0.9" '
                    'stroke="%s" stroke-width="5"/>' % (cx, cy, OUT))
    if z["prop"] == "volcano":
        out += ('<path d="M%d %d l150 -260 h90 l150 260 z" fill="#5e3028" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                '<path d="M%d %d l45 -10 l45 10 l-20 120 l-25 -60 l-20 80 z" fill="#ff7a22" stroke="%s" stroke-width="4"/>'
                % (w // 2 - 195, top + 80, OUT, w // 2 - 45, top - 178, OUT))
    if z["prop"] in ("misty", "ice"):
        c = "#9aa6c6" if z["prop"] == "misty" else "#ffffff"
        out += ('<path d="M%d %d l180 -300 l120 160 l100 -120 l200 260 z" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                % (40, top + 80, c, OUT))
    if z["prop"] == "desert":
        out += ('<path d="M%d %d l120 -180 l120 180 z" fill="#e8c070" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                '<path d="M%d %d l120 -180 l40 180 z" fill="#c99a4a"/>' % (w // 2 - 60, top + 70, OUT, w // 2 + 60 - 120 + 120, top + 70))
    if z["prop"] == "plains":
        cx, cy = w // 2 + 120, top + 20
        out += ('<rect x="%d" y="%d" width="60" height="150" fill="#e8d2a0" stroke="%s" stroke-width="5"/>'
                '<path d="M%d %d l-110 -60 M%d %d l110 60 M%d %d l60 -110 M%d %d l-60 110" stroke="#7a5a3a" stroke-width="16" stroke-linecap="round"/>'
                % (cx - 30, cy - 30, OUT, cx, cy - 30, cx, cy - 30, cx, cy - 30, cx, cy - 30))
    return out


def zone_card(zone):
    z = ZONES[zone - 1]
    w, h = 680, 1100
    top = 430
    defs = grad("sky", *z["sky"]) + grad("gold", "#ffe89a", "#c4872a")
    # The picture is drawn into the frame's inner box; the frame ring covers its edges.
    body = '<g transform="translate(28 28) scale(%.4f %.4f)">' % (624.0 / w, 1044.0 / h)
    body += '<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h)
    body += sky_extras(z, w, top, zone)
    body += landscape(z, w, h, top, zone * 7)
    body += '<rect y="760" width="%d" height="340" fill="%s" opacity="0.35"/></g>' % (w, OUT)
    body += ('<path fill-rule="evenodd" fill="url(#gold)" stroke="%s" stroke-width="8" d="M52 4 H628 A48 48 0 0 1 676 52 V1048 '
             'A48 48 0 0 1 628 1096 H52 A48 48 0 0 1 4 1048 V52 A48 48 0 0 1 52 4 Z M60 28 A32 32 0 0 0 28 60 V1040 '
             'A32 32 0 0 0 60 1072 H620 A32 32 0 0 0 652 1040 V60 A32 32 0 0 0 620 28 Z"/>' % OUT)
    body += '<path d="M40 16 H640" stroke="#fff3c4" stroke-width="5" opacity="0.6" stroke-linecap="round"/>'
    return svg(w, h, body, defs)


# Where the level nodes sit on the zone map (the popup's node centres less the map's offset of 36).
NODES = [(230, 1290), (500, 1232), (770, 1154), (610, 1023), (330, 955), (200, 805), (470, 713), (770, 620),
         (620, 466), (380, 320)]


def seg_dist(x, y, a, b):
    """Distance of (x, y) from the segment a-b."""
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def zone_map(zone):
    z = ZONES[zone - 1]
    w, h = 928, 1408
    rnd = random.Random(zone * 13)
    defs = grad("g", shade(z["ground"], 1.15), shade(z["ground"], 0.85))
    body = '<rect x="3" y="3" width="922" height="1402" rx="30" fill="url(#g)" stroke="%s" stroke-width="6"/>' % OUT
    # patches of the zone's tones
    for _ in range(26):
        body += '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s" opacity="0.5"/>' % (
            rnd.randint(0, w), rnd.randint(0, h), rnd.randint(60, 160), rnd.randint(30, 80),
            shade(z["ground"], rnd.choice([0.8, 0.9, 1.1])))
    if z["prop"] in ("swamp", "nightswamp", "ice"):
        water = "#3a8a8a" if z["prop"] == "swamp" else ("#1a3a4a" if z["prop"] == "nightswamp" else "#bfe8f8")
        for _ in range(5):
            body += '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s" stroke="%s" stroke-width="5"/>' % (
                rnd.randint(80, w - 80), rnd.randint(150, h - 150), rnd.randint(60, 110), rnd.randint(30, 50), water, OUT)
    if z["prop"] == "volcano":
        body += ('<path d="M%d %d C%d %d %d %d %d %d" fill="none" stroke="#ff7a22" stroke-width="26" stroke-linecap="round"/>'
                 '<path d="M%d %d C%d %d %d %d %d %d" fill="none" stroke="#ffd25a" stroke-width="8" stroke-linecap="round"/>'
                 % (0, 600, 300, 500, 500, 900, 928, 820, 0, 600, 300, 500, 500, 900, 928, 820))
    # the road through the nodes
    pts = [(x - 36, y - 36) for x, y in NODES]
    d = "M%d %d " % pts[0] + " ".join("L%d %d" % p for p in pts[1:])
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="70" stroke-linejoin="round" stroke-linecap="round"/>' % (d, OUT)
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="56" stroke-linejoin="round" stroke-linecap="round"/>' % (d, z["path"])
    # props away from the road, and clear of each node with its label and star row
    def covers_node(x, y, s):
        left, top, right, bottom = x - s, y - 1.6 * s, x + s, y
        for i, (px, py) in enumerate(pts):
            r = 100 if i == len(pts) - 1 else 75
            if left < px + r + 20 and right > px - r - 20 and top < py + r + 60 and bottom > py - r - 20:
                return True
        return False

    placed = 0
    tries = 0
    while placed < 34 and tries < 3000:
        tries += 1
        x, y, size = rnd.randint(40, w - 40), rnd.randint(120, h - 30), rnd.randint(34, 58)
        if min(math.hypot(x - px, y - py) for px, py in pts) < 130:
            continue
        if min(seg_dist(x, y, pts[i], pts[i + 1]) for i in range(len(pts) - 1)) < 90:
            continue
        if covers_node(x, y, size):
            continue
        body += prop(z["prop"], x, y, size, z)
        placed += 1
    return svg(w, h, body, defs)


def node(on):
    c1, c2 = ("#ffe27a", "#e09a2a") if on else ("#9a96a6", "#5e5a6a")
    defs = grad("n", c1, c2) + grad("in", shade(c2, 0.55), shade(c2, 0.35))
    body = ('<circle cx="80" cy="80" r="74" fill="%s"/><circle cx="80" cy="80" r="66" fill="url(#n)"/>'
            '<circle cx="80" cy="80" r="50" fill="url(#in)" stroke="%s" stroke-width="5"/>'
            '<path d="M34 56 a52 52 0 0 1 92 0" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.45" stroke-linecap="round"/>'
            % (OUT, OUT))
    return svg(160, 160, body, defs)


def icon_sword():
    body = ('<path d="M30 98 L86 26 L102 22 L98 38 L26 94 Z" fill="#dfe6f0" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M22 78 L50 106" stroke="%s" stroke-width="16" stroke-linecap="round"/>'
            '<path d="M22 78 L50 106" stroke="#e0a030" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M18 110 L30 98" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
            '<path d="M18 110 L30 98" stroke="#8a5a2a" stroke-width="7" stroke-linecap="round"/>' % (OUT, OUT, OUT))
    return svg(128, 128, body)


def icon_skull(crown, horns):
    body = ""
    if horns:
        body += ('<path d="M30 50 Q6 30 14 6 Q30 30 44 36 Z M98 50 Q122 30 114 6 Q98 30 84 36 Z" fill="#f2e6c8" '
                 'stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % OUT)
    body += ('<path d="M64 18 C30 18 20 44 22 66 C24 80 34 84 38 90 L40 108 H88 L90 90 C94 84 104 80 106 66 C108 44 98 18 64 18 Z" '
             'fill="#f4efe4" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
             '<ellipse cx="46" cy="66" rx="12" ry="14" fill="%s"/><ellipse cx="82" cy="66" rx="12" ry="14" fill="%s"/>'
             '<path d="M60 84 L64 76 L68 84 Z" fill="%s"/>'
             '<path d="M50 100 V108 M64 100 V108 M78 100 V108" stroke="%s" stroke-width="5"/>' % (OUT, OUT, OUT, OUT, OUT))
    if crown:
        body += ('<path d="M34 28 L40 4 L52 20 L64 0 L76 20 L88 4 L94 28 Z" fill="#ffd24a" stroke="%s" stroke-width="5" '
                 'stroke-linejoin="round"/><circle cx="64" cy="16" r="5" fill="#e8403a"/>' % OUT)
    body += '<circle cx="46" cy="66" r="4" fill="#ff4a3a"/><circle cx="82" cy="66" r="4" fill="#ff4a3a"/>' if crown else ""
    return svg(128, 128, body)


def dot(on):
    c = "#ffd24a" if on else "#6a6474"
    return svg(40, 40, '<circle cx="20" cy="20" r="16" fill="%s" stroke="%s" stroke-width="5"/>'
                       '<circle cx="15" cy="15" r="5" fill="#ffffff" opacity="0.5"/>' % (c, OUT))


def flag():
    return svg(96, 96, '<path d="M24 88 V10" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
                       '<path d="M24 88 V10" stroke="#a87a4a" stroke-width="5" stroke-linecap="round"/>'
                       '<path d="M28 12 H80 L68 30 L80 48 H28 Z" fill="#e8403a" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (OUT, OUT))


def lock():
    defs = grad("l", "#ffe89a", "#c4872a")
    return svg(220, 260, '<path d="M56 120 V80 a54 54 0 0 1 108 0 V120" fill="none" stroke="%s" stroke-width="34"/>'
                         '<path d="M56 120 V80 a54 54 0 0 1 108 0 V120" fill="none" stroke="#c8ccd8" stroke-width="20"/>'
                         '<rect x="24" y="112" width="172" height="136" rx="24" fill="url(#l)" stroke="%s" stroke-width="8"/>'
                         '<circle cx="110" cy="168" r="18" fill="%s"/><rect x="102" y="170" width="16" height="44" rx="6" fill="%s"/>'
                         % (OUT, OUT, OUT, OUT), defs)


def bar_fill():
    defs = grad("b", "#ffe27a", "#e0901a")
    return svg(200, 40, '<rect width="200" height="40" rx="18" fill="url(#b)"/><rect x="8" y="5" width="184" height="10" rx="5" fill="#ffffff" opacity="0.45"/>', defs)


def chest(body_top, body_bottom, trim, gem):
    defs = grad("wood", body_top, body_bottom) + grad("trim", shade(trim, 1.3), trim)
    body = ('<path d="M14 64 Q14 18 64 18 H128 Q178 18 178 64 Z" fill="url(#wood)" stroke="%s" stroke-width="7"/>'
            '<rect x="14" y="62" width="164" height="92" rx="10" fill="url(#wood)" stroke="%s" stroke-width="7"/>'
            '<rect x="14" y="58" width="164" height="18" fill="url(#trim)" stroke="%s" stroke-width="5"/>'
            '<rect x="34" y="20" width="18" height="132" fill="url(#trim)" stroke="%s" stroke-width="4"/>'
            '<rect x="140" y="20" width="18" height="132" fill="url(#trim)" stroke="%s" stroke-width="4"/>'
            '<rect x="80" y="60" width="32" height="40" rx="6" fill="url(#trim)" stroke="%s" stroke-width="5"/>'
            '<path d="M96 106 l14 18 l-14 18 l-14 -18 z" fill="%s" stroke="%s" stroke-width="4"/>'
            % (OUT, OUT, OUT, OUT, OUT, OUT, gem, OUT))
    return svg(192, 170, body, defs)


def castle(stage):
    """The castle figure: a keep that grows towers and banners with its level."""
    defs = grad("stone", "#c8c4d0", "#8a8698") + grad("roof", "#e8604a", "#a8302a") + grad("gold", "#ffe89a", "#c4872a")
    w, h = 580, 580
    body = '<ellipse cx="290" cy="548" rx="260" ry="26" fill="%s" opacity="0.35"/>' % OUT
    towers = {1: [(110, 260), (470, 260)], 2: [(90, 220), (490, 220)], 3: [(70, 180), (510, 180)],
              4: [(70, 160), (510, 160)]}[stage]
    for tx, ty in towers:
        body += ('<rect x="%d" y="%d" width="100" height="%d" fill="url(#stone)" stroke="%s" stroke-width="7"/>'
                 '<path d="M%d %d l60 -90 l60 90 z" fill="url(#roof)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
                 '<rect x="%d" y="%d" width="26" height="40" rx="12" fill="%s"/>'
                 % (tx - 50, ty, 540 - ty, OUT, tx - 60, ty, OUT, tx - 13, ty + 50, OUT))
    wall_top = {1: 330, 2: 300, 3: 270, 4: 260}[stage]
    body += '<rect x="90" y="%d" width="400" height="%d" fill="url(#stone)" stroke="%s" stroke-width="7"/>' % (wall_top, 540 - wall_top, OUT)
    for i in range(8):
        body += '<rect x="%d" y="%d" width="34" height="34" fill="url(#stone)" stroke="%s" stroke-width="6"/>' % (96 + i * 50, wall_top - 32, OUT)
    for r in range(3):
        for c in range(6):
            body += '<rect x="%d" y="%d" width="56" height="26" fill="none" stroke="%s" stroke-width="3" opacity="0.25"/>' % (
                104 + c * 62 + (r % 2) * 30, wall_top + 30 + r * 40, OUT)
    body += ('<path d="M230 540 V450 a60 60 0 0 1 120 0 V540 Z" fill="#6a4a2a" stroke="%s" stroke-width="7"/>'
             '<path d="M290 392 V540" stroke="%s" stroke-width="4"/>' % (OUT, OUT))
    if stage >= 2:
        body += ('<rect x="240" y="%d" width="100" height="%d" fill="url(#stone)" stroke="%s" stroke-width="7"/>'
                 '<path d="M226 %d l64 -110 l64 110 z" fill="url(#roof)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
                 % (wall_top - 130, 130, OUT, wall_top - 130, OUT))
    if stage >= 3:
        body += ('<path d="M290 %d V%d" stroke="%s" stroke-width="8"/>'
                 '<path d="M294 %d h80 l-18 24 l18 24 h-80 z" fill="url(#gold)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                 % (wall_top - 240, wall_top - 330, OUT, wall_top - 330, OUT))
        body += '<circle cx="290" cy="%d" r="22" fill="url(#gold)" stroke="%s" stroke-width="6"/>' % (wall_top + 60, OUT)
    if stage >= 4:
        # banners on the towers and a gold band along the wall
        for tx, ty in towers:
            body += ('<path d="M%d %d V%d" stroke="%s" stroke-width="6"/>'
                     '<path d="M%d %d h54 l-12 18 l12 18 h-54 z" fill="#3a6ad0" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                     '<rect x="%d" y="%d" width="60" height="14" fill="url(#gold)" stroke="%s" stroke-width="4"/>'
                     % (tx, ty - 90, ty - 150, OUT, tx + 3, ty - 150, OUT, tx - 30, ty + 120, OUT))
        body += '<rect x="90" y="%d" width="400" height="16" fill="url(#gold)" stroke="%s" stroke-width="5"/>' % (wall_top + 4, OUT)
    return svg(w, h, body, defs)


def castle_background():
    defs = grad("sky", "#7ab8e8", "#d8eefa") + grad("ground", "#6aa84a", "#3e7a34")
    body = '<rect width="1080" height="1920" fill="url(#sky)"/>'
    body += landscape(ZONES[0], 1080, 1920, 760, 5)
    body += '<rect width="1080" height="1920" fill="#1a1020" opacity="0.25"/>'
    return svg(1080, 1920, body, defs)


def world_background():
    defs = grad("sea", "#2f6a8a", "#173a52") + grad("parch", "#f3e2b8", "#d8bf88")
    body = '<rect width="1080" height="1920" fill="url(#sea)"/>'
    rnd = random.Random(3)
    for _ in range(60):
        x, y = rnd.randint(0, 1080), rnd.randint(0, 1920)
        body += '<path d="M%d %d q20 -14 40 0 t40 0" fill="none" stroke="#6fb0cc" stroke-width="5" opacity="0.5" stroke-linecap="round"/>' % (x, y)
    # A compass rose and two islands in the corners.
    body += ('<path d="M160 1620 L184 1736 L300 1760 L184 1784 L160 1900 L136 1784 L20 1760 L136 1736 Z" fill="#e8d29a" '
             'stroke="%s" stroke-width="6" stroke-linejoin="round" opacity="0.85"/>'
             '<path d="M160 1620 L184 1736 L160 1760 Z M300 1760 L184 1784 L160 1760 Z M160 1900 L136 1784 L160 1760 Z '
             'M20 1760 L136 1736 L160 1760 Z" fill="#b8945a" opacity="0.85"/>' % OUT)
    for cx, cy, r in ((900, 1770, 120), (1010, 1660, 60), (70, 230, 90)):
        body += ('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#parch)" stroke="%s" stroke-width="6"/>'
                 '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#7ab05a" opacity="0.8"/>'
                 % (cx, cy, r, r * 0.6, OUT, cx - r * 0.1, cy - r * 0.1, r * 0.6, r * 0.32))
    return svg(1080, 1920, body, defs)


def stat_icon(kind):
    if kind == "hp":
        return svg(96, 96, '<path d="M48 86 C10 60 6 36 18 22 C30 8 46 14 48 26 C50 14 66 8 78 22 C90 36 86 60 48 86 Z" '
                           'fill="#e8403a" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                           '<path d="M26 30 q8 -10 16 -2" stroke="#ffffff" stroke-width="5" fill="none" opacity="0.6" stroke-linecap="round"/>' % OUT)
    if kind == "armor":
        return svg(96, 96, '<path d="M48 8 L82 20 V46 C82 68 64 82 48 90 C32 82 14 68 14 46 V20 Z" fill="#8aa0c8" '
                           'stroke="%s" stroke-width="6" stroke-linejoin="round"/><path d="M48 18 V80" stroke="#dfe8f8" stroke-width="6"/>' % OUT)
    if kind == "regen":
        return svg(96, 96, '<circle cx="48" cy="48" r="38" fill="#4ac06a" stroke="%s" stroke-width="6"/>'
                           '<path d="M48 26 V70 M26 48 H70" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>' % OUT)
    return svg(96, 96, '<circle cx="48" cy="34" r="18" fill="#f2c89a" stroke="%s" stroke-width="6"/>'
                       '<path d="M16 88 C16 64 30 56 48 56 C66 56 80 64 80 88 Z" fill="#5a8ae8" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (OUT, OUT))


def skill_icon(kind):
    defs = grad("frame", "#ffe89a", "#c4872a")
    if kind == "shield":
        defs += grad("in", "#7ad0ff", "#2a6ab8")
        art = ('<path d="M80 30 L122 44 V78 C122 106 100 122 80 132 C60 122 38 106 38 78 V44 Z" fill="#dfe8f8" stroke="%s" '
               'stroke-width="7" stroke-linejoin="round"/><path d="M80 44 L108 54 V78 C108 98 94 110 80 118 Z" fill="#9ab8e8"/>' % OUT)
    else:
        defs += grad("in", "#ffb040", "#b8301a")
        art = ('<path d="M40 124 C40 96 56 92 60 70 C70 84 70 96 80 100 C82 80 92 62 96 40 C112 62 122 86 120 124 Z" '
               'fill="#ffd24a" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
               '<path d="M62 124 C62 108 72 104 76 92 C84 104 98 108 98 124 Z" fill="#ff6a1a"/>' % OUT)
    body = ('<rect x="4" y="4" width="152" height="152" rx="32" fill="%s"/><rect x="10" y="10" width="140" height="140" rx="28" '
            'fill="url(#frame)"/><rect x="20" y="20" width="120" height="120" rx="20" fill="url(#in)"/>%s' % (OUT, art))
    return svg(160, 160, body, defs)


def buff_card(chosen):
    if chosen:
        return svg(270, 480, '<rect x="6" y="6" width="258" height="468" rx="34" fill="none" stroke="#fff27a" stroke-width="12"/>'
                             '<rect x="16" y="16" width="238" height="448" rx="28" fill="#fff27a" opacity="0.18"/>')
    defs = grad("card", "#5a3a72", "#2e1e44") + grad("gold", "#ffe89a", "#c4872a")
    body = ('<rect x="3" y="3" width="244" height="454" rx="30" fill="%s"/><rect x="9" y="9" width="232" height="442" rx="26" fill="url(#gold)"/>'
            '<rect x="18" y="18" width="214" height="424" rx="20" fill="url(#card)"/>'
            '<circle cx="125" cy="120" r="92" fill="#ffffff" opacity="0.08"/>'
            '<path d="M40 210 H210" stroke="#c4872a" stroke-width="4" opacity="0.8"/>' % OUT)
    return svg(250, 460, body, defs)


def buff_icon(kind):
    defs = grad("orb", {"atk": "#8ae8ff", "dmg": "#ff8a6a", "regen": "#8af08a", "hp": "#ffd27a"}[kind],
                {"atk": "#2a7ac8", "dmg": "#b8201a", "regen": "#2a9a3a", "hp": "#c4872a"}[kind])
    body = '<circle cx="80" cy="80" r="72" fill="%s"/><circle cx="80" cy="80" r="64" fill="url(#orb)"/>' % OUT
    if kind == "atk":
        body += ('<path d="M50 40 L92 40 L74 76 L104 76 L58 126 L70 88 L44 88 Z" fill="#ffffff" stroke="%s" stroke-width="6" '
                 'stroke-linejoin="round"/>' % OUT)
    elif kind == "dmg":
        body += ('<path d="M46 116 L104 44 L118 40 L114 54 L56 124 Z" fill="#f2f4f8" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                 '<path d="M40 100 L64 124" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % (OUT, OUT))
    elif kind == "regen":
        body += '<path d="M80 44 V116 M44 80 H116" stroke="%s" stroke-width="26" stroke-linecap="round"/>' % OUT
        body += '<path d="M80 44 V116 M44 80 H116" stroke="#ffffff" stroke-width="14" stroke-linecap="round"/>'
    else:
        body += ('<path d="M80 36 L116 48 V78 C116 102 98 116 80 124 C62 116 44 102 44 78 V48 Z" fill="#ffffff" stroke="%s" '
                 'stroke-width="6" stroke-linejoin="round"/><path d="M80 62 V100 M61 81 H99" stroke="#e8403a" stroke-width="10" stroke-linecap="round"/>' % OUT)
    body += '<path d="M36 60 a48 48 0 0 1 40 -30" stroke="#ffffff" stroke-width="7" fill="none" opacity="0.5" stroke-linecap="round"/>'
    return svg(160, 160, body, defs)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "assets"
    files = {}
    for zone in range(1, 11):
        files["map/zone_card_%d" % zone] = zone_card(zone)
        files["map/zone_map_%d" % zone] = zone_map(zone)
    files["map/node_on"] = node(True)
    files["map/node_off"] = node(False)
    files["map/node_normal"] = icon_sword()
    files["map/node_miniboss"] = icon_skull(False, True)
    files["map/node_boss"] = icon_skull(True, True)
    files["map/path_dot_on"] = dot(True)
    files["map/path_dot_off"] = dot(False)
    files["map/icon_flag"] = flag()
    files["map/icon_lock"] = lock()
    files["map/bar_fill_gold"] = bar_fill()
    files["map/chest_silver"] = chest("#9aa4b8", "#5e6678", "#dfe6f0", "#7ad0ff")
    files["map/chest_gold"] = chest("#a8642a", "#6a3a16", "#ffd24a", "#e8403a")
    files["map/chest_diamond"] = chest("#5a3a8a", "#2e1e4a", "#bfe8ff", "#8af0ff")
    files["map/world_background"] = world_background()
    for stage in (1, 2, 3, 4):
        files["castle/castle_%d" % stage] = castle(stage)
    files["castle/castle_background"] = castle_background()
    for kind in ("hp", "armor", "regen", "slot"):
        files["castle/icon_%s" % kind] = stat_icon(kind)
    files["castle/skill_shield"] = skill_icon("shield")
    files["castle/skill_lava"] = skill_icon("lava")
    files["battle/buff_card"] = buff_card(False)
    files["battle/buff_card_chosen"] = buff_card(True)
    for kind, name in (("atk", "atk_speed"), ("dmg", "damage"), ("regen", "regen"), ("hp", "max_hp")):
        files["battle/buff_%s" % name] = buff_icon(kind)
    for name, text in files.items():
        path = os.path.join(root, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    print("wrote %d files" % len(files))


if __name__ == "__main__":
    main()
