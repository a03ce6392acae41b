#!/usr/bin/env python3
"""Writes the battle skeletons of the four main heroes and the nine allies:
one shared rig (legs, torso, cape, head, headgear, two arms and a weapon in
the hand slot) dressed per hero in its own colours and silhouette, with the
clips the battle plays (idle, attack with its "shoot" event, three skill
clips with their events, hit and stun). Run from the repository root; it
rewrites assets/skeletons/heroes/."""
import json
import os

OUT = os.path.join("assets", "skeletons", "heroes")
OUTLINE = "#2b1b2f"
SKIN = ("#f8c99f", "#dc9a70")


def layered(d, lit, shade, w, h, extra=""):
    """A part in the house style: shaded base, lit inset, bold outline."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<path d="{d}" fill="{shade}"/>'
            f'<path d="{d}" fill="{lit}" transform="translate({w*0.06:.2f},{-h*0.02:.2f}) scale(0.86)"/>'
            f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>'
            f'{extra}</svg>')


HATS = {
    "hood": "M10,70 q38,-80 76,0 q-38,-14 -76,0 z",
    "helm": "M12,62 q36,-64 72,0 l-6,10 q-30,-10 -60,0 z",
    "horned": "M14,60 q34,-58 68,0 l-8,10 q-26,-8 -52,0 z M12,40 l-10,-34 l22,24 z M84,40 l10,-34 l-22,24 z",
    "mitre": "M24,70 l24,-66 l24,66 q-24,-10 -48,0 z",
    "pointy": "M8,66 q40,-12 80,0 l-30,-62 q-12,30 -50,62 z",
    "halo": "M18,20 a30,10 0 1 0 60,0 a30,10 0 1 0 -60,0 z M28,20 a20,5 0 1 1 40,0 a20,5 0 1 1 -40,0 z",
    "leaves": "M8,60 q10,-50 40,-56 q30,6 40,56 q-20,-18 -40,-8 q-20,-10 -40,8 z",
    "crest": "M20,64 q28,-60 56,0 z M40,10 l8,-10 l8,10 l-8,30 z",
    "bald": "M30,30 q18,-10 36,0 z",
    "dragon": "M10,58 q38,-60 76,0 l-10,4 l-8,-14 l-10,12 l-10,-14 l-10,14 l-10,-12 l-8,14 z",
}

WEAPONS = {
    # (path, width, height, x offset along the hand, rotation)
    "bow": ("M20,6 q40,54 0,108 l6,4 q46,-58 0,-116 z M22,8 l0,104", 56, 120, -8, 0),
    "sword": ("M4,12 l86,-6 l26,9 l-26,9 l-86,-6 z M2,2 l8,0 l0,26 l-8,0 z", 120, 30, 40, 0),
    "greatsword": ("M4,14 l104,-10 l30,14 l-30,14 l-104,-10 z M2,0 l10,0 l0,36 l-10,0 z", 140, 36, 48, 0),
    "staff": ("M2,8 l110,0 l0,8 l-110,0 z M108,0 a12,12 0 1 0 0.1,0 z", 130, 28, 44, 0),
    "club": ("M2,10 l70,-4 q30,-6 40,8 q-10,14 -40,8 l-70,-4 z", 116, 30, 40, 0),
    "orb": ("M14,4 a18,18 0 1 0 0.1,0 z", 40, 40, 14, 0),
    "claw": ("M2,8 l40,-6 l10,10 l-10,10 l-40,-6 z", 56, 26, 16, 0),
}

# name: (body lit/shade, cape lit/shade, hat, hat lit/shade, weapon, weapon lit/shade, scale, wings)
HEROES = {
    "archer": (("#5aa83f", "#3b7a2a"), ("#3f8a33", "#2a6122"), "hood", ("#5aa83f", "#3b7a2a"), "bow", ("#c07a3e", "#8e5326"), 1.2, False),
    "knight": (("#c9d3dd", "#8c99a8"), ("#3a64c8", "#24438f"), "helm", ("#dfe6ec", "#9aa6b2"), "sword", ("#dfe6ec", "#9aa6b2"), 1.2, False),
    "icepriest": (("#e8f4ff", "#a9c8e8"), ("#5fa8e8", "#3b74b0"), "mitre", ("#8fd0ff", "#4f92c8"), "staff", ("#9be4ff", "#4fa8d8"), 1.2, False),
    "crimson": (("#b8343a", "#7e1e26"), ("#2a2230", "#16111b"), "horned", ("#6a6f78", "#41454c"), "greatsword", ("#ff7a4a", "#b83a22"), 1.25, False),
    "elf": (("#7fcf5a", "#4f9a36"), ("#e8d27a", "#b89a44"), "hood", ("#9be07a", "#5aa83f"), "bow", ("#e8c27a", "#a8803a"), 0.95, False),
    "monk": (("#f0963a", "#b86422"), ("#c9502a", "#8e3218"), "bald", SKIN, "staff", ("#c07a3e", "#8e5326"), 0.95, False),
    "icemage": (("#6fb8f0", "#3f80b8"), ("#2f5aa0", "#1d3a70"), "pointy", ("#4f92d8", "#2f64a0"), "orb", ("#c8f0ff", "#7fc8f0"), 0.95, False),
    "whitemage": (("#fbf7ee", "#d8cdb8"), ("#f5c74e", "#c9922a"), "hood", ("#fbf7ee", "#d8cdb8"), "staff", ("#f5c74e", "#c9922a"), 0.95, False),
    "firemage": (("#e04a2a", "#a02a18"), ("#f5a23a", "#c06a1c"), "pointy", ("#b8281c", "#7e1812"), "orb", ("#ffd05a", "#ff7a2a"), 0.95, False),
    "ent": (("#8e6a3e", "#5e4424"), ("#4f8a33", "#2f6122"), "leaves", ("#6ab84a", "#3f8a2a"), "club", ("#8e5326", "#5e3418"), 1.3, False),
    "giant": (("#9aa2ae", "#646c78"), ("#4a5a6e", "#2e3a4a"), "crest", ("#b8c0cc", "#7c8490"), "club", ("#7c8490", "#4e5460"), 1.35, False),
    "dragon": (("#5ac05a", "#2f8a3a"), ("#3f9a4a", "#256a2e"), "dragon", ("#7ad86a", "#3fa03f"), "claw", ("#f5e6b8", "#c8b47a"), 1.1, True),
    "seraph": (("#fff2c8", "#e0c88a"), ("#ffffff", "#d8dce8"), "halo", ("#ffe27a", "#e0b02a"), "sword", ("#fff0a8", "#e0c050"), 1.0, True),
}


def parts(name, spec):
    body, cape, hat, hatc, weapon, weapc, _scale, wings = spec
    w_path, ww, wh, _, _ = WEAPONS[weapon]
    cape_path = ("M30,6 q-40,20 -28,90 l26,-16 l4,20 l4,-20 l26,16 q12,-70 -28,-90 z" if wings
                 else "M14,4 l32,0 q14,50 10,96 l-26,-10 l-26,10 q-4,-46 10,-96 z")
    return {
        "cape": layered(cape_path, *cape, 60, 104),
        "leg": layered("M6,4 l16,0 l2,44 l12,8 l-2,8 l-28,0 z", "#5a4636", "#3f2f24", 40, 66),
        "torso": layered("M12,8 q22,-8 44,0 l8,56 q-30,12 -60,0 z", *body, 70, 78),
        "arm": layered("M4,6 l48,0 q12,6 0,12 l-48,0 q-4,-6 0,-12 z", *body, 64, 24),
        "hand": layered("M6,6 a9,9 0 1 0 0.1,0 z", *SKIN, 24, 24),
        "head": layered("M48,14 a34,34 0 1 0 0.1,0 z", *SKIN, 96, 96,
                        f'<circle cx="60" cy="46" r="5" fill="{OUTLINE}"/><circle cx="38" cy="46" r="5" fill="{OUTLINE}"/>'),
        "hat": layered(HATS[hat], *hatc, 96, 80),
        "weapon": layered(w_path, *weapc, ww, wh),
    }


def skeleton(name, spec):
    scale = spec[6]
    weapon = WEAPONS[spec[4]]
    bones = [
        {"name": "root", "scaleX": scale, "scaleY": scale},
        {"name": "hip", "parent": "root", "y": 64},
        {"name": "leg_back", "parent": "hip", "x": -9},
        {"name": "leg_front", "parent": "hip", "x": 9},
        {"name": "torso", "parent": "hip", "y": 2},
        {"name": "cape", "parent": "torso", "x": -6, "y": 60},
        {"name": "head", "parent": "torso", "x": 2, "y": 66},
        {"name": "arm_back", "parent": "torso", "x": -16, "y": 46, "rotation": -100},
        {"name": "aim", "parent": "torso", "x": 14, "y": 46, "rotation": 60},
        {"name": "arm", "parent": "aim"},
        {"name": "hand", "parent": "arm", "x": 56},
        {"name": "muzzle", "parent": "hand", "x": 44},
    ]
    slots = [
        {"name": "cape", "bone": "cape", "attachment": "cape"},
        {"name": "arm_back", "bone": "arm_back", "attachment": "arm"},
        {"name": "leg_back", "bone": "leg_back", "attachment": "leg"},
        {"name": "torso", "bone": "torso", "attachment": "torso"},
        {"name": "leg_front", "bone": "leg_front", "attachment": "leg"},
        {"name": "weapon", "bone": "hand", "attachment": "weapon"},
        {"name": "arm", "bone": "arm", "attachment": "arm"},
        {"name": "hand", "bone": "hand", "attachment": "hand"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "hat", "bone": "head", "attachment": "hat"},
    ]
    skin = {
        "cape": {"cape": {"x": -10, "y": -42, "width": 60, "height": 104}},
        "arm_back": {"arm": {"x": 26, "width": 64, "height": 24}},
        "leg_back": {"leg": {"x": 4, "y": -28, "width": 40, "height": 66}},
        "torso": {"torso": {"y": 31, "width": 70, "height": 78}},
        "leg_front": {"leg": {"x": 4, "y": -28, "width": 40, "height": 66}},
        "weapon": {"weapon": {"x": weapon[3], "width": weapon[1], "height": weapon[2], "rotation": weapon[4]}},
        "arm": {"arm": {"x": 26, "width": 64, "height": 24}},
        "hand": {"hand": {"width": 24, "height": 24}},
        "head": {"head": {"y": 40, "width": 96, "height": 96}},
        "hat": {"hat": {"y": 74, "width": 96, "height": 80}},
    }

    def rot(*keys):
        return {"rotate": [{"time": t, "angle": a} for t, a in keys]}

    def trs(*keys):
        return {"translate": [{"time": t, "x": x, "y": y} for t, x, y in keys]}

    idle = {"duration": 1.2, "bones": {"torso": rot((0, 0), (0.6, 2), (1.2, 0)),
                                         "head": trs((0, 0, 0), (0.6, 0, -3), (1.2, 0, 0)),
                                         "cape": rot((0, 0), (0.6, -4), (1.2, 0))}}
    attack = {"duration": 0.6,
              "bones": {"arm": rot((0, 0), (0.2, 28), (0.34, -22), (0.6, 0)),
                        "torso": rot((0, 0), (0.2, 4), (0.36, -5), (0.6, 0)),
                        "arm_back": rot((0, 0), (0.2, -12), (0.36, 10), (0.6, 0))},
              "events": [{"time": 0.34, "name": "shoot"}]}

    def skill(n, dur, lift):
        return {"duration": dur,
                "bones": {"arm": rot((0, 0), (dur * 0.4, lift), (dur * 0.55, lift - 50), (dur, 0)),
                          "arm_back": rot((0, 0), (dur * 0.4, -lift * 0.6), (dur, 0)),
                          "torso": rot((0, 0), (dur * 0.4, 6), (dur * 0.6, -6), (dur, 0)),
                          "hip": trs((0, 0, 0), (dur * 0.4, 0, 8), (dur * 0.6, 0, -4), (dur, 0, 0))},
                "events": [{"time": dur * 0.5, "name": f"skill{n}"}]}

    hit = {"duration": 0.3, "bones": {"torso": rot((0, 0), (0.1, -10), (0.3, 0))},
           "slots": {"torso": {"color": [{"time": 0, "color": "#FF8A8A"}, {"time": 0.3, "color": "#FFFFFF"}]}}}
    stun = {"duration": 0.8, "bones": {"head": rot((0, 0), (0.2, 10), (0.6, -10), (0.8, 0)),
                                        "torso": rot((0, 0), (0.4, -4), (0.8, 0))}}
    anims = {"idle": idle, "Idle": idle, "attack": attack, "skill1": skill(1, 0.8, 70),
             "skill2": skill(2, 1.0, 90), "skill3": skill(3, 1.0, 110), "hit": hit, "stun": stun}
    return {"skeleton": {"name": name, "images": "parts/"}, "bones": bones, "slots": slots,
            "skins": {"default": skin},
            "events": {"shoot": {}, "skill1": {}, "skill2": {}, "skill3": {}},
            "animations": anims}


def main():
    for name, spec in HEROES.items():
        folder = os.path.join(OUT, name)
        os.makedirs(os.path.join(folder, "parts"), exist_ok=True)
        for part, svg in parts(name, spec).items():
            with open(os.path.join(folder, "parts", part + ".svg"), "w") as f:
                f.write(svg + "\n")
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(skeleton(name, spec), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()


FX = os.path.join("assets", "sprites", "heroes")


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n'


def bolt(lit, core):
    return svg(24, 72, f'<path d="M12,2 l9,22 l-4,46 l-10,0 l-4,-46 z" fill="{lit}" stroke="{OUTLINE}" stroke-width="4" '
                       f'stroke-linejoin="round"/><path d="M12,10 l4,16 l-2,36 l-4,0 l-2,-36 z" fill="{core}"/>')


def burst(lit, shade):
    pts = " ".join(f"{50 + (46 if i % 2 == 0 else 22) * __import__('math').cos(i * 3.14159 / 8):.1f},"
                   f"{50 + (46 if i % 2 == 0 else 22) * __import__('math').sin(i * 3.14159 / 8):.1f}" for i in range(16))
    return svg(100, 100, f'<polygon points="{pts}" fill="{shade}" stroke="{OUTLINE}" stroke-width="4" '
                         f'stroke-linejoin="round"/><circle cx="50" cy="50" r="18" fill="{lit}"/>')


def icon(lit, shade, glyph):
    return svg(128, 128, f'<rect x="6" y="6" width="116" height="116" rx="22" fill="{shade}" stroke="{OUTLINE}" '
                         f'stroke-width="6"/><rect x="16" y="14" width="96" height="90" rx="16" fill="{lit}"/>'
                         f'<path d="{glyph}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')


GLYPHS = {
    "arrow": "M24,100 l56,-56 l-10,-10 l34,-10 l-10,34 l-10,-10 l-56,56 z",
    "burst": "M64,20 l10,28 l30,-4 l-22,20 l18,24 l-28,-6 l-8,28 l-8,-28 l-28,6 l18,-24 l-22,-20 l30,4 z",
    "shield": "M64,18 l38,12 q0,52 -38,76 q-38,-24 -38,-76 z",
    "snow": "M60,16 l8,0 l0,36 l30,-18 l4,7 l-30,18 l30,18 l-4,7 l-30,-18 l0,36 l-8,0 l0,-36 l-30,18 l-4,-7 l30,-18 l-30,-18 l4,-7 l30,18 z",
    "sword": "M30,98 l44,-58 l20,-14 l-6,22 l-46,56 l6,6 l-8,8 l-8,-8 l-8,8 l-6,-6 l8,-8 z",
    "fire": "M64,16 q30,30 20,56 q16,-8 12,-24 q18,36 -32,64 q-50,-28 -28,-64 q0,18 14,24 q-14,-30 14,-56 z",
    "heart": "M64,104 q-48,-32 -40,-60 q10,-24 40,-6 q30,-18 40,6 q8,28 -40,60 z",
    "bolt": "M74,14 l-40,54 l26,0 l-14,46 l42,-60 l-26,0 z",
    "halo": "M64,30 a30,10 0 1 0 0.1,0 z M64,36 a22,6 0 1 1 -0.1,0 z M34,70 q-22,-6 -20,26 q16,-16 30,-4 z "
            "M94,70 q22,-6 20,26 q-16,-16 -30,-4 z M50,104 l14,-40 l14,40 z",
}

# The buffs' glow on a hero: a ring at the feet and rays rising from it, one tone per buff.
BUFF_TONES = {
    "gold": ("#ffe27a", "#f5a623"), "blue": ("#9fd0ff", "#3a64c8"), "ember": ("#ffb07a", "#e04a2a"),
    "white": ("#ffffff", "#f5c74e"), "green": ("#b8f08a", "#3fa03f"),
}


def buff_ring(lit, deep):
    return svg(240, 100, f'<ellipse cx="120" cy="50" rx="112" ry="40" fill="{deep}" fill-opacity="0.22"/>'
                         f'<ellipse cx="120" cy="50" rx="104" ry="34" fill="none" stroke="{deep}" stroke-width="10" stroke-opacity="0.85"/>'
                         f'<ellipse cx="120" cy="50" rx="104" ry="34" fill="none" stroke="{lit}" stroke-width="4"/>')


def buff_rays(lit, deep):
    # Tapered shafts of light, wide at the feet and fading to a point, with a
    # few sparkles among them.
    rays = "".join(f'<path d="M{x - w},240 L{x - w * 0.25:.1f},{y} L{x + w * 0.25:.1f},{y} L{x + w},240 z" fill="{lit}" fill-opacity="{o}"/>'
                   f'<path d="M{x - w * 0.35:.1f},240 L{x},{y + 12} L{x + w * 0.35:.1f},240 z" fill="#ffffff" fill-opacity="{o}"/>'
                   for x, y, w, o in [(30, 90, 10, 0.45), (68, 40, 13, 0.6), (108, 8, 16, 0.7), (150, 50, 13, 0.6), (188, 100, 10, 0.45)])
    sparks = "".join(f'<path d="M{x},{y} l5,11 l11,5 l-11,5 l-5,11 l-5,-11 l-11,-5 l11,-5 z" fill="#ffffff" stroke="{deep}" stroke-width="2"/>'
                     for x, y in [(44, 60), (120, 30), (172, 78), (88, 128), (152, 160)])
    return svg(216, 240, f'{rays}{sparks}')


SKILL_ICONS = {
    101: ("#5aa83f", "#3b7a2a", "arrow"), 102: ("#f5c74e", "#c9922a", "shield"), 103: ("#e04a2a", "#a02a18", "burst"),
    201: ("#c9d3dd", "#8c99a8", "burst"), 202: ("#3a64c8", "#24438f", "shield"), 203: ("#dfe6ec", "#9aa6b2", "sword"),
    301: ("#8fd0ff", "#4f92c8", "burst"), 302: ("#6fb8f0", "#3f80b8", "bolt"), 303: ("#e8f4ff", "#a9c8e8", "snow"),
    401: ("#b8343a", "#7e1e26", "sword"), 402: ("#ff7a4a", "#b83a22", "shield"), 403: ("#e04a2a", "#a02a18", "fire"),
    1001: ("#7fcf5a", "#4f9a36", "arrow"), 1002: ("#f0963a", "#b86422", "arrow"), 1003: ("#6fb8f0", "#3f80b8", "snow"),
    1004: ("#fbf7ee", "#d8cdb8", "heart"), 1005: ("#e04a2a", "#a02a18", "fire"), 1006: ("#8e6a3e", "#5e4424", "burst"),
    1007: ("#9aa2ae", "#646c78", "bolt"), 1008: ("#5ac05a", "#2f8a3a", "fire"), 1009: ("#ffe27a", "#e0b02a", "snow"),
}


def effects():
    os.makedirs(FX, exist_ok=True)
    files = {
        "bolt_green": bolt("#7fdc5a", "#e8ffd8"), "bolt_steel": bolt("#dfe6ec", "#ffffff"),
        "bolt_ice": bolt("#8fd0ff", "#e8f8ff"), "bolt_fire": bolt("#ff8a3a", "#ffe27a"),
        "bolt_gold": bolt("#f5c74e", "#fff4c0"), "bolt_big": bolt("#ff5a3a", "#ffd05a"),
        "rock": svg(48, 48, f'<path d="M10,14 l18,-8 l14,10 l2,18 l-16,10 l-18,-6 z" fill="#8a7a66" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'),
        "fireball": svg(48, 48, f'<circle cx="24" cy="24" r="18" fill="#ff7a2a" stroke="{OUTLINE}" stroke-width="4"/><circle cx="20" cy="20" r="8" fill="#ffe27a"/>'),
        "orb": svg(48, 48, f'<circle cx="24" cy="24" r="16" fill="#8fd0ff" stroke="{OUTLINE}" stroke-width="4"/><circle cx="19" cy="19" r="6" fill="#ffffff"/>'),
        "hit": burst("#ffffff", "#ffd05a"), "explosion_ice": burst("#ffffff", "#8fd0ff"),
        "explosion_fire": burst("#ffe27a", "#ff6a2a"),
        "red_circle": svg(200, 200, '<circle cx="100" cy="100" r="94" fill="#ff3a3a" fill-opacity="0.18" stroke="#ff3a3a" stroke-width="8" stroke-dasharray="18 10"/>'),
        "area_burst": svg(200, 200, '<circle cx="100" cy="100" r="96" fill="#ffb03a" fill-opacity="0.45"/><circle cx="100" cy="100" r="60" fill="#fff0a0" fill-opacity="0.6"/>'),
        "storm": svg(400, 400, '<circle cx="200" cy="200" r="196" fill="#bfe8ff" fill-opacity="0.28"/>' + "".join(
            f'<path d="M{x},{y} l6,14 l-6,14 l-6,-14 z" fill="#ffffff"/>' for x, y in
            [(60, 80), (140, 40), (250, 90), (330, 150), (90, 220), (200, 200), (300, 300), (150, 330), (260, 250), (50, 300)])),
        "ring_gold": svg(200, 200, '<circle cx="100" cy="100" r="92" fill="#ffd05a" fill-opacity="0.12" stroke="#ffd05a" stroke-width="10" stroke-opacity="0.85"/>'),
        "line_aim": svg(40, 400, '<rect x="14" y="0" width="12" height="400" rx="6" fill="#ffffff" fill-opacity="0.55"/>'),
        "beam": svg(60, 400, '<rect x="10" y="0" width="40" height="400" rx="18" fill="#8fd0ff" fill-opacity="0.8"/><rect x="24" y="0" width="12" height="400" fill="#ffffff"/>'),
        "ready": svg(56, 56, f'<circle cx="28" cy="28" r="22" fill="#f5c74e" stroke="{OUTLINE}" stroke-width="5"/><path d="M28,12 l0,20 M28,40 l0,4" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round"/>'),
        "stun": svg(80, 40, "".join(f'<path d="M{x},20 l5,-10 l5,10 l-5,10 z" fill="#ffe27a" stroke="{OUTLINE}" stroke-width="3"/>' for x in (8, 34, 60))),
        "tiedup": svg(100, 100, f'<path d="M10,40 q40,-24 80,0 M10,60 q40,-24 80,0" fill="none" stroke="#8a6a3a" stroke-width="10"/><path d="M10,40 q40,-24 80,0 M10,60 q40,-24 80,0" fill="none" stroke="{OUTLINE}" stroke-width="3"/>'),
        "star": svg(40, 40, f'<path d="M20,2 l5,12 l13,1 l-10,8 l3,13 l-11,-7 l-11,7 l3,-13 l-10,-8 l13,-1 z" fill="#f5c74e" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'),
        "lightning": svg(40, 40, '<rect width="40" height="40" fill="#bfe0ff"/>'),
        # The guardian's laser: a tile that repeats along the beam (left and
        # right edges meet), and the flare at each of its ends.
        "beam_tile": svg(120, 48, '<rect x="0" y="4" width="120" height="40" fill="#5fb0ff" fill-opacity="0.55"/>'
                                  '<rect x="0" y="12" width="120" height="24" fill="#a8dcff" fill-opacity="0.85"/>'
                                  '<rect x="0" y="19" width="120" height="10" fill="#ffffff"/>'
                                  '<path d="M0,24 q15,-14 30,0 t30,0 t30,0 t30,0" fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="0.8"/>'
                                  '<circle cx="30" cy="24" r="7" fill="#ffffff"/><circle cx="90" cy="24" r="5" fill="#e8f6ff"/>'),
        "beam_flare": svg(100, 100, '<circle cx="50" cy="50" r="46" fill="#5fb0ff" fill-opacity="0.35"/>'
                                    '<circle cx="50" cy="50" r="30" fill="#a8dcff" fill-opacity="0.8"/>'
                                    f'<path d="M50,6 l8,34 l34,10 l-34,10 l-8,34 l-8,-34 l-34,-10 l34,-10 z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'),
    }
    for tone, (lit, deep) in BUFF_TONES.items():
        files[f"buff_ring_{tone}"] = buff_ring(lit, deep)
        files[f"buff_rays_{tone}"] = buff_rays(lit, deep)
    for name, text in files.items():
        with open(os.path.join(FX, name + ".svg"), "w") as f:
            f.write(text)
    icons = os.path.join("assets", "Sprites", "skills")
    os.makedirs(icons, exist_ok=True)
    for sid, (lit, shade, glyph) in SKILL_ICONS.items():
        with open(os.path.join(icons, f"skill_{sid}.svg"), "w") as f:
            f.write(icon(lit, shade, GLYPHS[glyph]))
    # The seraph's aura, a sheet of its own with one picture per sprite.
    aura = os.path.join("assets", "Sprites", "skill_icon")
    os.makedirs(aura, exist_ok=True)
    with open(os.path.join(aura, "Skill_H01_2.svg"), "w") as f:
        f.write(icon("#fff2c8", "#e0b02a", GLYPHS["halo"]))


if __name__ == "__main__":
    effects()
