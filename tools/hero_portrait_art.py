#!/usr/bin/env python3
"""Writes the hero and ally portraits into Sprites/heroes/: main_1 .. main_4
(Archer, Knight, Ice Priest, Crimson Knight) and ally_1 .. ally_9 (Elf Archer,
Monk, Ice Mage, White Mage, Fire Mage, Ent, Giant Guardian, Green Dragon,
Seraph), the pictures the hero definitions name. Each is a head-and-shoulders
bust on a 160 x 160 canvas with a clear background (the card draws the rarity
frame around it), put together from the hero's own skeleton parts under
skeletons/heroes/<name>/parts/ so the portrait shows the face, headgear and
colours of the figure on the battlefield; only the face details, the light and
a few touches the parts lack are drawn here.

    tools/hero_portrait_art.py [assets]
"""
import math
import os
import re
import sys

from map_art import OUT, svg  # the skin's outline colour and the shared SVG helper

SIZE = 160
SCALE = 1.0  # card pixels per figure unit
FACE_Y = 76  # where the face centre sits on the card
PART_OUTLINE = "#2b1b2f"  # the figures' outline, drawn in the skin's own dark brown on the cards
CHEEK = "#f08a7a"
WHITE = "#ffffff"

# The figure's setup pose, read from the skeletons (all heroes share it), in picture units with y down and the
# torso bone at the origin: where each part's centre sits.
TORSO = (0, -31)
HEAD = (2, -106)  # the face circle: radius 34, eyes at (-10, -2) and (12, -2) from here
HAT = (2, -140)
CAPE = (-16, -18)
SHOULDERS = ((-16, -46), (14, -46))
ARM_REACH = 26  # an arm part's centre lies this far along its bone

# Each portrait: picture name, skeleton folder, how it carries its weapon, what it wears on its back, the look of
# the brows, and the touches of its own.
HEROES = [
    dict(file="main_1", rig="archer", weapon="bow", back="cape", brows="keen"),
    dict(file="main_2", rig="knight", weapon="sword", back="cape", brows="stern", mouth="smile", plate=True),
    dict(file="main_3", rig="icepriest", weapon="staff", back="cape", brows="calm", gem="#8fe8ff"),
    dict(file="main_4", rig="crimson", weapon="greatsword", back="cape", brows="fierce", plate=True, glint="#ff6a3a"),
    dict(file="ally_1", rig="elf", weapon="bow", back="cape", brows="keen", ears=True),
    dict(file="ally_2", rig="monk", weapon="staff", back="cape", brows="calm", beads=True),
    dict(file="ally_3", rig="icemage", weapon="orb", back="cape", brows="calm", glow="#8fe0ff"),
    dict(file="ally_4", rig="whitemage", weapon="staff", back="cape", brows="calm", gem="#fff4b0"),
    dict(file="ally_5", rig="firemage", weapon="orb", back="cape", brows="fierce", glow="#ffb03a"),
    dict(file="ally_6", rig="ent", weapon="club", back="cape", brows="stern", bark=True),
    dict(file="ally_7", rig="giant", weapon="club", back="cape", brows="stern", plate=True),
    dict(file="ally_8", rig="dragon", weapon=None, back="wings", brows="fierce", mouth="fang", scales=True),
    dict(file="ally_9", rig="seraph", weapon="sword", back="wings", brows="calm"),
]


def path_points(d):
    """Points along a path of the parts (moves, lines, quadratic curves and arcs, absolute or relative), dense
    enough for its bounding box."""
    toks = re.findall(r"[MmLlHhVvQqAaZz]|-?\d*\.?\d+(?:e-?\d+)?", d)
    pts, i, cmd = [], 0, "M"
    x = y = sx = sy = 0.0
    while i < len(toks):
        if toks[i].isalpha():
            cmd = toks[i]
            i += 1
            if cmd in "Zz":
                x, y = sx, sy
                continue
        rel = cmd.islower()
        c = cmd.upper()
        n = {"M": 2, "L": 2, "H": 1, "V": 1, "Q": 4, "A": 7}[c]
        v = [float(t) for t in toks[i:i + n]]
        i += n
        ox, oy = (x, y) if rel else (0.0, 0.0)
        if c in "ML":
            x, y = ox + v[0], oy + v[1]
            if c == "M":
                sx, sy = x, y
                cmd = "l" if rel else "L"
            pts.append((x, y))
        elif c == "H":
            x = ox + v[0]
            pts.append((x, y))
        elif c == "V":
            y = oy + v[0]
            pts.append((x, y))
        elif c == "Q":
            qx, qy, ex, ey = ox + v[0], oy + v[1], ox + v[2], oy + v[3]
            for k in range(1, 17):
                t = k / 16
                pts.append(((1 - t) ** 2 * x + 2 * t * (1 - t) * qx + t * t * ex,
                            (1 - t) ** 2 * y + 2 * t * (1 - t) * qy + t * t * ey))
            x, y = ex, ey
        else:  # an elliptical arc, from its end points to its centre (unrotated: the parts never turn them)
            rx, ry, large, sweep = abs(v[0]), abs(v[1]), v[3] != 0, v[4] != 0
            ex, ey = ox + v[5], oy + v[6]
            hx, hy = (x - ex) / 2, (y - ey) / 2
            lam = (hx / rx) ** 2 + (hy / ry) ** 2
            if lam > 1:
                rx, ry = rx * math.sqrt(lam), ry * math.sqrt(lam)
            num = max(0.0, rx * rx * ry * ry - rx * rx * hy * hy - ry * ry * hx * hx)
            f = math.sqrt(num / (rx * rx * hy * hy + ry * ry * hx * hx)) * (-1 if large == sweep else 1)
            cx, cy = f * rx * hy / ry + (x + ex) / 2, -f * ry * hx / rx + (y + ey) / 2
            a0 = math.atan2((y - cy) / ry, (x - cx) / rx)
            a1 = math.atan2((ey - cy) / ry, (ex - cx) / rx)
            da = a1 - a0
            if sweep and da < 0:
                da += 2 * math.pi
            elif not sweep and da > 0:
                da -= 2 * math.pi
            for k in range(1, 33):
                t = a0 + da * k / 32
                pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
            x, y = ex, ey
    return pts


def relit(body):
    """The parts shade a shape by a lit copy scaled about the part's corner, which on a large hat pokes out past
    the outline; on the bust the lit copy is scaled about the shape's own middle and nudged to the top left."""
    def fix(m):
        d = m.group(1)
        pts = path_points(d)
        x0, x1 = min(p[0] for p in pts), max(p[0] for p in pts)
        y0, y1 = min(p[1] for p in pts), max(p[1] for p in pts)
        k = 0.86
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        tx = cx * (1 - k) - 0.045 * (x1 - x0)
        ty = cy * (1 - k) - 0.045 * (y1 - y0)
        return '<path d="%s" fill="%s" transform="translate(%.2f,%.2f) scale(%g)"/>' % (d, m.group(2), tx, ty, k)
    return re.sub(r'<path d="([^"]*)" fill="([^"]*)" transform="translate\([^)]*\) scale\(0\.86\)"/>', fix, body)


def part(root, rig, name):
    """A skeleton part: its size and its shapes, the outline in the skin's colour."""
    path = os.path.join(root, "skeletons", "heroes", rig, "parts", name + ".svg")
    with open(path) as f:
        text = f.read()
    m = re.search(r'<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"[^>]*>(.*)</svg>', text, re.S)
    if not m:
        sys.exit("%s is not a part this tool can read" % path)
    return float(m.group(1)), float(m.group(2)), relit(m.group(3).replace(PART_OUTLINE, OUT).strip())


def put(p, cx, cy, angle=0, sx=1, sy=1):
    """A part with its centre at (cx, cy), turned by angle degrees and scaled."""
    w, h, body = p
    t = "translate(%g %g)" % (cx, cy)
    if angle:
        t += " rotate(%g)" % angle
    if sx != 1 or sy != 1:
        t += " scale(%g %g)" % (sx, sy)
    return '<g transform="%s translate(%g %g)">%s</g>' % (t, -w / 2, -h / 2, body)


def on_bone(p, bone, angle, reach, sx=1, sy=1):
    """A part hung on a bone at `bone` pointing at `angle` degrees, its centre `reach` along the bone."""
    bx, by = bone
    return '<g transform="translate(%g %g) rotate(%g)">%s</g>' % (bx, by, angle, put(p, reach, 0, 0, sx, sy))


def line(d, colour, w, op=None):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"%s/>'
            % (d, colour, w, ' opacity="%g"' % op if op is not None else ""))


def fill(d, colour, op=None, outline=0):
    s = ' stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (OUT, outline) if outline else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, colour, s, ' opacity="%g"' % op if op is not None else "")


def dot(cx, cy, r, colour, op=None, outline=0):
    s = ' stroke="%s" stroke-width="%g"' % (OUT, outline) if outline else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s%s/>' % (
        cx, cy, r, colour, s, ' opacity="%g"' % op if op is not None else "")


def weapon_behind(h, p):
    """The weapon carried over the shoulder, behind the bust."""
    kind = h["weapon"]
    if kind == "bow":  # slung across the back, the upper limb showing over the left shoulder, the quiver
        return put(p, -34, -64, -24) + quiver()  # over the right one
    if kind in ("sword", "greatsword"):  # held point up beside the right shoulder
        return put(p, 40, -82, -72)
    if kind == "staff":  # standing beside the right shoulder, the head above it
        return put(p, 44, -96, -84)
    if kind == "club":  # resting on the right shoulder
        return put(p, 34, -78, -58)
    return ""


def quiver():
    """The quiver whose strap crosses an archer's chest, a few fletched arrows showing over the right shoulder."""
    body = ""
    for dx, lean in ((-6, -10), (0, 0), (6, 10)):
        body += line("M%g 0 L%g -22" % (dx, dx + lean * 0.4), OUT, 5)
        body += fill("M%g -18 l-5 -12 l5 -6 l5 6 z" % (dx + lean * 0.4), "#d9483b", outline=3)
    body += fill("M-11 -4 h22 l-2 44 h-18 z", "#8a5a32", outline=5) + fill("M-7 0 h5 l-1 36 h-3 z", "#b07a46")
    body += fill("M-13 -8 h26 v8 h-26 z", "#643f22", outline=4)
    return '<g transform="translate(38 -76) rotate(34)">%s</g>' % body


def back(h, rig, root):
    """What hangs behind the shoulders: the cape spread as a mantle, or a pair of wings."""
    cape = part(root, rig, "cape")
    if h["back"] == "wings":
        return put(cape, -40, -66, -34, 0.95, 0.9) + put(cape, 40, -66, 34, -0.95, 0.9)
    return put(cape, CAPE[0], CAPE[1]) + put(cape, -CAPE[0] + 2, CAPE[1], 0, -1, 1)


def face(h):
    """Eyes already come with the head part; the glints, brows, mouth and cheeks are drawn here."""
    x, y = HEAD
    ex = (x - 10, x + 12)
    ey = y - 2
    body = ""
    glint = h.get("glint", WHITE)  # a red glint in the eyes of the Crimson Knight
    body += "".join(dot(e + 1.6, ey - 1.8, 1.7, glint) for e in ex)
    # brows: how far the inner end drops (a frown) and how much the brow arches
    drop, arch, w = {"keen": (0.5, 2.5, 2.8), "calm": (-0.5, 3, 2.8), "stern": (2.5, 0.5, 3.5),
                     "fierce": (4, 0, 4)}[h["brows"]]
    for i, e in enumerate(ex):
        s = -1 if i == 0 else 1  # from the outer end to the one by the nose, at e - 5 * s
        body += line("M%g %g Q%g %g %g %g" % (e + 6 * s, ey - 10.5, e, ey - 11 - arch, e - 5 * s, ey - 10.5 + drop),
                     OUT, w)
    body += "".join(fill("M%g %g a6 3.4 0 1 0 12 0 a6 3.4 0 1 0 -12 0 z" % (e - 6 + (-3 if i == 0 else 3), ey + 10),
                         CHEEK, 0.55) for i, e in enumerate(ex))
    mouth = h.get("mouth", {"fierce": "frown", "stern": "flat"}.get(h["brows"], "smile"))
    mx, my = x - 4, y + 14
    if mouth == "fang":  # a dragon's grin with one tooth showing
        body += fill("M%g %g l2.2 4.5 l2.2 -4.5 z" % (mx + 5.5, my - 0.6), WHITE, outline=1.6)
    body += line({"frown": "M%g %g q5 -2.5 10 0", "flat": "M%g %g h9", "smile": "M%g %g q5 4.5 10 0",
                  "fang": "M%g %g q6 3 11 -1"}[mouth] % (mx, my), OUT, 3.2)
    return body


def colours(p):
    """The fills of a part: its shade first, then its lit tone."""
    return re.findall(r'fill="(#[0-9a-fA-F]{6})"', p[2])


def ears(head):
    """Pointed elf ears, in the skin of the head part, tucked behind it."""
    x, y = HEAD
    skin_d, skin = colours(head)[:2]
    body = ""
    for s in (-1, 1):
        d = "M%g %g L%g %g L%g %g Z" % (x + 26 * s, y - 6, x + 52 * s, y - 22, x + 28 * s, y + 12)
        body += fill(d, skin, outline=6) + fill("M%g %g L%g %g L%g %g Z" % (
            x + 31 * s, y - 4, x + 45 * s, y - 14, x + 31 * s, y + 6), skin_d)
    return body


# Where the top-left light catches each headgear, in the hat part's own units: a path, its width and strength.
HAT_LIGHT = {
    "archer": ("M22 58 Q26 44 42 38", 5, 0.5),
    "elf": ("M22 58 Q26 44 42 38", 5, 0.5),
    "whitemage": ("M22 58 Q26 44 42 38", 5, 0.6),
    "knight": ("M24 54 Q28 42 42 36", 5, 0.6),
    "giant": ("M30 56 Q33 46 44 40", 4.5, 0.55),
    "dragon": ("M22 50 Q28 40 42 35", 4.5, 0.5),
    "ent": ("M20 48 Q24 24 42 14", 5, 0.45),
    "icemage": ("M24 58 Q40 46 55 22", 4.5, 0.5),
    "firemage": ("M24 58 Q40 46 55 22", 4.5, 0.45),
    "icepriest": ("M33 60 L43 30", 4.5, 0.5),
    "crimson": ("M24 56 q8 -16 24 -20", 4.5, 0.45),
    "seraph": ("M24 22 q10 -6 26 -6", 3.5, 0.75),  # the halo's rim
    "monk": ("M24 66 q8 -14 24 -16", 5, 0.5),  # the shaven crown below the topknot
}


def hat_light(rig):
    d, w, op = HAT_LIGHT[rig]
    return '<g transform="translate(%g %g)">%s</g>' % (HAT[0] - 48, HAT[1] - 40, line(d, WHITE, w, op))


def chest(h):
    """Touches on the torso the parts leave plain: a trim, a clasp, the stuff it is made of."""
    x, top = 0, TORSO[1] - 31
    body = ""
    if h["weapon"] == "bow":  # the quiver strap across the chest
        body += line("M%g %g L%g %g" % (x - 22, top + 6, x + 26, top + 50), OUT, 9)
        body += line("M%g %g L%g %g" % (x - 22, top + 6, x + 26, top + 50), "#8a5a32", 5)
    elif h.get("plate"):  # a plate's edge and a rivet
        body += line("M%g %g q22 10 44 0" % (x - 22, top + 20), OUT, 3.5, 0.55)
        body += dot(x + 1, top + 30, 3.2, "#dfe6ec", outline=2.5)
    elif h.get("bark"):
        body += line("M%g %g q4 14 -2 30 M%g %g q-4 14 2 28" % (x - 10, top + 14, x + 12, top + 16), OUT, 3, 0.5)
    elif h.get("scales"):
        for sx, sy in ((-12, 22), (0, 22), (12, 22), (-6, 32), (6, 32)):
            body += line("M%g %g q5 6 10 0" % (x + sx - 5, top + sy), OUT, 2.6, 0.45)
    else:  # a robe's collar
        body += line("M%g %g L%g %g L%g %g" % (x - 16, top + 10, x + 1, top + 26, x + 18, top + 10), OUT, 3.5, 0.6)
    if h.get("beads"):
        for i in range(7):
            bx = x - 18 + i * 6.3
            by = top + 12 + 9 - abs(i - 3) * 3.2
            body += dot(bx, by, 3.4, "#8e3218" if i % 2 else "#c9922a", outline=2)
    if h.get("gem"):
        body += dot(x + 1, top + 26, 5.5, h["gem"], outline=3) + dot(x - 0.5, top + 24.5, 1.8, WHITE)
    # the light from the top left along the shoulder
    body += line("M%g %g q6 -6 16 -7" % (x - 22, top + 16), WHITE, 4, 0.35)
    return body


def orb_in_hand(h, rig, root):
    """A mage's orb held up in front of the chest, glowing."""
    orb = part(root, rig, "weapon")
    hand = part(root, rig, "hand")
    ox, oy = 32, -50
    return (dot(ox, oy, 26, h["glow"], 0.35) + dot(ox, oy, 18, h["glow"], 0.45) + put(orb, ox, oy, 0, 1.15, 1.15)
            + dot(ox - 5, oy - 6, 3.5, WHITE, 0.8) + put(hand, ox - 4, oy + 18, 0, 1.1, 1.1))


def portrait(h, root):
    rig = h["rig"]
    parts = {n: part(root, rig, n) for n in ("head", "hat", "torso", "arm")}
    body = back(h, rig, root)
    if h["weapon"] and h["weapon"] != "orb":
        body += weapon_behind(h, part(root, rig, "weapon"))
    arm = parts["arm"]
    body += on_bone(arm, SHOULDERS[0], 100, ARM_REACH)
    body += on_bone(arm, SHOULDERS[1], 80, ARM_REACH)
    body += put(parts["torso"], *TORSO)
    body += chest(h)
    if h.get("ears"):
        body += ears(parts["head"])
    body += put(parts["head"], *HEAD)
    body += face(h)
    # The monk's topknot floats a little above the scalp on the small figure; on the bust it sits on it. The
    # seraph's halo is a thin ring whose outline would swallow its gold at this size.
    hat = parts["hat"]
    if rig == "seraph":
        hat = hat[:2] + (hat[2].replace('stroke-width="6"', 'stroke-width="3.5"'),)
    body += put(hat, HAT[0], HAT[1] + (9 if rig == "monk" else 0))
    body += hat_light(rig)
    if h["weapon"] == "orb":
        body += orb_in_hand(h, rig, root)
    # Every face at the same size and place, so the cards line up; the tallest hat just clears the top.
    return svg(SIZE, SIZE, '<g transform="translate(%g %g) scale(%g)">%s</g>' % (
        80 - HEAD[0] * SCALE, FACE_Y - HEAD[1] * SCALE, SCALE, body))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "assets"
    out = os.path.join(root, "Sprites", "heroes")
    os.makedirs(out, exist_ok=True)
    for h in HEROES:
        with open(os.path.join(out, h["file"] + ".svg"), "w") as f:
            f.write(portrait(h, root))
    print("wrote %d files" % len(HEROES))


if __name__ == "__main__":
    main()
