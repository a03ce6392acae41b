#!/usr/bin/env python3
"""Writes the enemy skeletons: one skeleton (JSON) with its SVG parts for each
enemy kind, from a few body plans (biped, four-legged, flyer, plant, spider,
serpent, rider) dressed in each kind's own colours, features and weapon.

    tools/enemy_art.py [assets/skeletons/enemies]

Every skeleton has the clips idle, walk, attack (with its "hit" event), hit
and die; the bosses add the clips their skills play. Kinds that share a plan
differ by silhouette details, colours and the size their template gives them.
"""
import json
import math
import os
import sys

OUTLINE = "#2b1b2f"


def shade(hex_colour, f):
    """Darker (f < 1) or lighter (f > 1) tone of a colour."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


class Svg:
    """One part: shapes drawn with a shade, a lit inner copy and a bold outline."""

    def __init__(self, w, h):
        self.w, self.h, self.items = w, h, []

    def shape(self, tag, attrs, colour, stroke=6, lit=True):
        a = " ".join('%s="%s"' % kv for kv in attrs.items())
        cx, cy = self.w / 2, self.h / 2
        self.items.append('<%s %s fill="%s"/>' % (tag, a, shade(colour, 0.72)))
        if lit:
            self.items.append('<%s %s fill="%s" transform="translate(%.1f,%.1f) scale(0.82) translate(%.1f,%.1f)"/>'
                              % (tag, a, colour, cx - 2, cy - 3, -cx, -cy))
        if stroke:
            self.items.append('<%s %s fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                              % (tag, a, OUTLINE, stroke))
        return self

    def ellipse(self, cx, cy, rx, ry, colour, stroke=6, lit=True):
        return self.shape("ellipse", {"cx": cx, "cy": cy, "rx": rx, "ry": ry}, colour, stroke, lit)

    def rect(self, x, y, w, h, r, colour, stroke=6, lit=True):
        return self.shape("rect", {"x": x, "y": y, "width": w, "height": h, "rx": r}, colour, stroke, lit)

    def poly(self, pts, colour, stroke=5, lit=True):
        return self.shape("polygon", {"points": " ".join("%g,%g" % p for p in pts)}, colour, stroke, lit)

    def raw(self, text):
        self.items.append(text)
        return self

    def eye(self, cx, cy, r, iris="#ffe066"):
        return self.raw('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="3"/>'
                        '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>'
                        % (cx, cy, r, r * 0.9, iris, OUTLINE, cx + r * 0.25, cy, r * 0.3, r * 0.7, OUTLINE))

    def gloss(self, cx, cy, rx, ry):
        return self.raw('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="0.25"/>' % (cx, cy, rx, ry))

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
                % (self.w, self.h, self.w, self.h, "".join(self.items)))


class Rig:
    """Bones, slots, parts and clips of one skeleton."""

    def __init__(self, name):
        self.name = name
        self.bones = [{"name": "root"}]
        self.slots = []
        self.skin = {}
        self.parts = {}
        self.anims = {}

    def bone(self, name, parent, x=0, y=0, rotation=0):
        b = {"name": name, "parent": parent, "x": x, "y": y}
        if rotation:
            b["rotation"] = rotation
        self.bones.append(b)

    def part(self, slot, bone, svg, jx, jy, image=None):
        """Attaches `svg` to `bone`; (jx, jy) is the joint in the part's own pixels (y down)."""
        image = image or slot
        self.parts[image] = svg
        self.slots.append({"name": slot, "bone": bone, "attachment": image})
        self.skin[slot] = {image: {"image": image, "x": svg.w / 2 - jx, "y": jy - svg.h / 2,
                                   "width": svg.w, "height": svg.h}}

    def clip(self, name, duration, bones, events=None, slots=None):
        a = {"duration": duration, "bones": bones}
        if events:
            a["events"] = [{"time": t, "name": n} for t, n in events]
        if slots:
            a["slots"] = slots
        self.anims[name] = a

    def write(self, folder):
        os.makedirs(os.path.join(folder, "parts"), exist_ok=True)
        for image, svg in self.parts.items():
            with open(os.path.join(folder, "parts", image + ".svg"), "w") as f:
                f.write(svg.text())
        data = {"skeleton": {"name": self.name, "images": "parts/"}, "bones": self.bones, "slots": self.slots,
                "skins": {"default": self.skin}, "events": {"hit": {}, "step": {}}, "animations": self.anims}
        with open(os.path.join(folder, self.name + ".json"), "w") as f:
            json.dump(data, f, indent=1)


def rot(*keys):
    return {"rotate": [{"time": t, "angle": a} for t, a in keys]}


def move(*keys):
    return {"translate": [{"time": t, "x": x, "y": y} for t, x, y in keys]}


def size(*keys):
    return {"scale": [{"time": t, "x": x, "y": y} for t, x, y in keys]}


def merge(*tracks):
    out = {}
    for t in tracks:
        out.update(t)
    return out


def fade_all(rig, start, end):
    return {s["name"]: {"color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": start, "color": "#FFFFFFFF"},
                                  {"time": end, "color": "#FFFFFF00"}]} for s in rig.slots}


# ---- heads and weapons ---------------------------------------------------------------------------


def head_svg(k):
    s = Svg(120, 100)
    c = k["skin"]
    f = k.get("head", "round")
    if f == "hyena":
        s.poly([(20, 22), (34, 2), (44, 28)], shade(c, 0.85))
        s.poly([(60, 20), (76, 0), (82, 28)], shade(c, 0.85))
        s.ellipse(52, 54, 36, 32, c)
        s.ellipse(92, 64, 24, 16, shade(c, 1.15))
        s.raw('<ellipse cx="112" cy="60" rx="6" ry="5" fill="%s"/>' % OUTLINE)
        for x, y in ((40, 44), (30, 62), (48, 70)):
            s.raw('<circle cx="%d" cy="%d" r="4" fill="%s" opacity="0.6"/>' % (x, y, shade(c, 0.55)))
        s.eye(70, 46, 7, k.get("eye", "#ffe066"))
    elif f == "jackal":
        s.poly([(30, 30), (38, 0), (52, 30)], c)
        s.poly([(56, 30), (70, 0), (78, 32)], c)
        s.ellipse(54, 58, 32, 28, c)
        s.poly([(70, 50), (118, 62), (74, 78)], shade(c, 1.1))
        s.rect(24, 30, 16, 50, 6, k.get("accent", "#f5c74e"), 4)
        s.eye(66, 52, 7, k.get("eye", "#66e0ff"))
    elif f == "golem":
        s.rect(10, 8, 100, 84, 18, c)
        s.rect(20, 30, 80, 10, 4, shade(c, 0.6), 0, False)
        s.raw('<rect x="30" y="30" width="20" height="10" fill="%s"/><rect x="68" y="30" width="20" height="10" fill="%s"/>'
              % (k.get("eye", "#7ff7ff"), k.get("eye", "#7ff7ff")))
        s.poly([(14, 60), (30, 74), (10, 84)], shade(c, 0.8), 4)
    elif f == "hood":
        s.poly([(10, 96), (56, 2), (104, 96)], c)
        s.ellipse(62, 62, 24, 22, k.get("face", "#3a2a33"), 4, False)
        s.eye(56, 60, 5, k.get("eye", "#ff5e5e"))
        s.eye(72, 60, 5, k.get("eye", "#ff5e5e"))
    elif f == "tusk":
        s.ellipse(58, 54, 40, 36, c)
        s.poly([(76, 70), (84, 46), (90, 72)], "#fffbea", 3)
        s.poly([(42, 72), (46, 50), (54, 74)], "#fffbea", 3)
        s.eye(48, 40, 6, k.get("eye", "#ffde3b"))
        s.eye(74, 40, 6, k.get("eye", "#ffde3b"))
        if k.get("helmet"):
            s.poly([(16, 36), (58, 4), (100, 36), (96, 22), (58, 0), (20, 22)], k["helmet"], 4)
    elif f == "ghoul":
        s.ellipse(56, 54, 34, 40, c)
        s.raw('<path d="M36,80 q20,18 40,0" fill="none" stroke="%s" stroke-width="5"/>' % OUTLINE)
        s.eye(44, 46, 8, k.get("eye", "#c6ff6b"))
        s.eye(70, 46, 8, k.get("eye", "#c6ff6b"))
    elif f == "wrapped":
        s.ellipse(56, 52, 36, 36, c)
        for y in (30, 46, 62, 78):
            s.raw('<path d="M22,%d q34,8 68,-4" fill="none" stroke="%s" stroke-width="4"/>' % (y, shade(c, 0.7)))
        s.eye(66, 50, 6, k.get("eye", "#ff9b3b"))
    elif f == "troll":
        s.ellipse(56, 58, 44, 34, c)
        s.ellipse(96, 62, 16, 20, shade(c, 1.1))
        s.poly([(30, 30), (10, 8), (44, 22)], shade(c, 0.8), 4)
        s.eye(64, 46, 6, k.get("eye", "#ffe066"))
    else:
        s.ellipse(60, 54, 40, 36, c)
        s.eye(56, 46, 7, k.get("eye", "#ffe066"))
        s.eye(80, 46, 6, k.get("eye", "#ffe066"))
    if k.get("horns"):
        s.poly([(30, 26), (14, 0), (44, 18)], k["horns"], 4)
        s.poly([(74, 18), (96, 0), (86, 28)], k["horns"], 4)
    s.gloss(40, 30, 12, 6)
    return s


def weapon_svg(kind, colour):
    metal, wood = "#dfe6ec", "#c07a3e"
    if kind == "spear":
        s = Svg(30, 170)
        s.rect(11, 30, 8, 136, 3, wood, 4)
        s.poly([(15, 0), (28, 34), (2, 34)], metal, 4)
        return s, 15, 120
    if kind == "axe" or kind == "bigaxe":
        s = Svg(90, 130)
        s.rect(38, 10, 12, 118, 4, wood, 4)
        s.poly([(48, 12), (88, 0), (84, 56), (48, 44)], colour or metal, 5)
        return s, 44, 110
    if kind == "sword" or kind == "scimitar":
        s = Svg(40, 140)
        s.rect(14, 100, 12, 38, 4, "#6b3f24", 4)
        s.rect(2, 94, 36, 10, 4, "#f5c74e", 4)
        if kind == "scimitar":
            s.raw('<path d="M20,96 q-24,-50 8,-94 q6,48 -2,94 z" fill="%s" stroke="%s" stroke-width="5"/>' % (metal, OUTLINE))
        else:
            s.poly([(12, 96), (20, 0), (28, 96)], metal, 5)
        return s, 20, 118
    if kind == "dagger":
        s = Svg(26, 80)
        s.rect(8, 54, 10, 24, 3, "#5a3a22", 3)
        s.poly([(6, 56), (13, 0), (20, 56)], metal, 4)
        return s, 13, 66
    if kind == "bow":
        s = Svg(60, 150)
        s.raw('<path d="M12,6 q52,69 0,138" fill="none" stroke="%s" stroke-width="12"/>' % OUTLINE)
        s.raw('<path d="M12,6 q52,69 0,138" fill="none" stroke="%s" stroke-width="6"/>' % (colour or wood))
        s.raw('<path d="M12,6 L12,144" stroke="#fffbea" stroke-width="2"/>')
        return s, 30, 75
    if kind == "staff":
        s = Svg(40, 180)
        s.rect(15, 30, 10, 148, 4, colour or "#3b2a1a", 4)
        s.ellipse(20, 20, 16, 16, "#7ff7ff", 4)
        return s, 20, 130
    if kind == "hammer":
        s = Svg(90, 140)
        s.rect(40, 30, 12, 108, 4, wood, 4)
        s.rect(8, 2, 76, 40, 8, colour or "#9aa6b2", 5)
        return s, 46, 120
    if kind == "claws":
        s = Svg(50, 40)
        for x in (6, 20, 34):
            s.poly([(x, 40), (x + 6, 0), (x + 12, 40)], "#fffbea", 3)
        return s, 25, 36
    s = Svg(44, 100)  # club
    s.raw('<path d="M14,96 L10,40 Q4,6 24,2 Q44,6 36,44 L28,96 Z" fill="%s" stroke="%s" stroke-width="5"/>'
          % (colour or wood, OUTLINE))
    return s, 20, 86


# ---- body plans ----------------------------------------------------------------------------------


def biped(rig, k):
    c, cloth = k["skin"], k.get("cloth", shade(k["skin"], 0.8))
    bulk = k.get("bulk", 1.0)
    tw, th = int(70 * bulk), 74
    rig.bone("hip", "root", 0, 44)
    rig.bone("leg_back", "hip", -10, 0)
    rig.bone("leg_front", "hip", 12, 0)
    rig.bone("torso", "hip", 0, 2)
    rig.bone("head", "torso", 4, th - 10)
    rig.bone("arm_back", "torso", -tw / 2 + 8, th - 22)
    rig.bone("arm_front", "torso", tw / 2 - 6, th - 22)
    rig.bone("hand", "arm_front", 0, -46)
    rig.bone("weapon", "hand", 0, 0, -30)
    arm = Svg(30, 60).rect(3, 3, 24, 54, 11, c)
    rig.part("arm_back", "arm_back", arm, 15, 6, "arm_back")
    leg = Svg(34, 52).rect(4, 2, 24, 44, 9, cloth).rect(2, 36, 30, 14, 6, shade(cloth, 0.6), 4)
    rig.part("leg_back", "leg_back", leg, 16, 4, "leg")
    torso = Svg(tw + 8, th + 8)
    torso.rect(4, 4, tw, th, 22, cloth)
    if k.get("belt"):
        torso.rect(4, th - 24, tw, 12, 4, k["belt"], 4)
    if k.get("chest"):
        torso.poly([(tw / 2 + 4, 10), (tw, th / 2), (tw / 2 + 4, th - 10), (8, th / 2)], k["chest"], 4)
    rig.part("torso", "torso", torso, (tw + 8) / 2, th + 4)
    rig.skin["leg_front"] = {"leg": dict(rig.skin["leg_back"]["leg"])}
    rig.slots.append({"name": "leg_front", "bone": "leg_front", "attachment": "leg"})
    rig.part("head", "head", head_svg(k), 56, 84)
    w, jx, jy = weapon_svg(k.get("weapon", "club"), k.get("weaponColour"))
    rig.part("weapon", "weapon", w, jx, jy)
    rig.skin["arm_front"] = {"arm_back": dict(rig.skin["arm_back"]["arm_back"])}
    rig.slots.append({"name": "arm_front", "bone": "arm_front", "attachment": "arm_back"})
    legs = ("leg_back", "leg_front")
    rig.clip("idle", 1.4, {"torso": size((0, 1, 1), (0.7, 1.03, 0.97), (1.4, 1, 1)),
                           "head": rot((0, 0), (0.7, 4), (1.4, 0))})
    rig.clip("walk", 0.8, {legs[0]: rot((0, 24), (0.4, -24), (0.8, 24)), legs[1]: rot((0, -24), (0.4, 24), (0.8, -24)),
                           "arm_back": rot((0, -18), (0.4, 18), (0.8, -18)),
                           "arm_front": rot((0, 14), (0.4, -14), (0.8, 14)),
                           "hip": move((0, 0, 0), (0.2, 0, 5), (0.4, 0, 0), (0.6, 0, 5), (0.8, 0, 0))},
             [(0.2, "step"), (0.6, "step")])
    rig.clip("attack", 0.7, {"arm_front": rot((0, 0), (0.3, 150), (0.45, -40), (0.7, 0)),
                             "torso": rot((0, 0), (0.3, 8), (0.45, -10), (0.7, 0)),
                             "head": rot((0, 0), (0.45, -8), (0.7, 0))}, [(0.43, "hit")])
    hit_bones(rig, "torso")
    die_clip(rig)


def quadruped(rig, k):
    c = k["skin"]
    bl, bh = int(130 * k.get("bulk", 1.0)), int(70 * k.get("bulk", 1.0))
    legh = k.get("legs", 40)
    rig.bone("body", "root", 0, legh + bh / 2 - 6)
    for n, x in (("leg_bb", -bl / 2 + 22), ("leg_fb", bl / 2 - 22), ("leg_b", -bl / 2 + 30), ("leg_f", bl / 2 - 14)):
        rig.bone(n, "body", x, -bh / 2 + 12)
    rig.bone("tail", "body", -bl / 2 + 6, 6)
    rig.bone("head", "body", bl / 2 - 4, bh / 2 - 10)
    leg = Svg(30, legh + 12).rect(4, 2, 22, legh + 6, 9, shade(c, 0.85))
    rig.part("leg_bb", "leg_bb", leg, 15, 6, "leg")
    rig.skin["leg_fb"] = {"leg": dict(rig.skin["leg_bb"]["leg"])}
    rig.slots.append({"name": "leg_fb", "bone": "leg_fb", "attachment": "leg"})
    tail = Svg(70, 30)
    if k.get("tail", True):
        tail.poly([(68, 10), (0, 4), (68, 26)], shade(c, 0.9), 4)
    rig.part("tail", "tail", tail, 66, 16)
    body = Svg(bl + 10, bh + 10)
    body.ellipse((bl + 10) / 2, (bh + 10) / 2, bl / 2, bh / 2, c)
    if k.get("shell"):
        body.ellipse((bl + 10) / 2, (bh + 10) / 2 - 6, bl / 2 - 6, bh / 2 - 2, k["shell"], 5)
        for i in range(3):
            x = (bl + 10) / 2 - 30 + 30 * i
            body.poly([(x - 10, 14), (x, -2 + 10), (x + 10, 14)], shade(k["shell"], 1.3), 3)
    if k.get("stripes"):
        for i in range(3):
            x = (bl + 10) / 2 - 24 + 20 * i
            body.raw('<path d="M%d,10 q6,14 0,26" stroke="%s" stroke-width="6" fill="none"/>' % (x, k["stripes"]))
    body.gloss((bl + 10) / 2 - 20, 16, 20, 6)
    rig.part("body", "body", body, (bl + 10) / 2, (bh + 10) / 2)
    rig.part("leg_b", "leg_b", leg, 15, 6, "leg")
    rig.skin["leg_f"] = {"leg": dict(rig.skin["leg_bb"]["leg"])}
    rig.slots.append({"name": "leg_f", "bone": "leg_f", "attachment": "leg"})
    h = Svg(90, 80)
    if k.get("head") == "frog":
        h.ellipse(45, 46, 42, 30, c)
        h.eye(28, 18, 12, k.get("eye", "#ffde3b"))
        h.eye(62, 18, 12, k.get("eye", "#ffde3b"))
        h.raw('<path d="M12,58 q34,16 68,0" stroke="%s" stroke-width="5" fill="none"/>' % OUTLINE)
    else:
        h.ellipse(38, 40, 32, 28, c)
        h.ellipse(68, 50, 20, 14, shade(c, 1.15))
        h.raw('<ellipse cx="86" cy="46" rx="5" ry="4" fill="%s"/>' % OUTLINE)
        if k.get("ears", True):
            h.poly([(16, 18), (22, 0), (34, 16)], shade(c, 0.85), 4)
        h.eye(46, 32, 6, k.get("eye", "#ffe066"))
        if k.get("fangs"):
            h.poly([(62, 60), (66, 76), (70, 60)], "#fffbea", 3)
    rig.part("head", "head", h, 20, 56)
    if k.get("rider"):
        rider(rig, k)
    rig.clip("idle", 1.2, {"body": size((0, 1, 1), (0.6, 1.02, 0.98), (1.2, 1, 1)),
                           "head": rot((0, 0), (0.6, -4), (1.2, 0)), "tail": rot((0, 0), (0.6, 12), (1.2, 0))})
    rig.clip("walk", 0.6, {"leg_bb": rot((0, 26), (0.3, -26), (0.6, 26)), "leg_f": rot((0, 26), (0.3, -26), (0.6, 26)),
                           "leg_fb": rot((0, -26), (0.3, 26), (0.6, -26)), "leg_b": rot((0, -26), (0.3, 26), (0.6, -26)),
                           "body": move((0, 0, 0), (0.15, 0, 6), (0.3, 0, 0), (0.45, 0, 6), (0.6, 0, 0)),
                           "tail": rot((0, -10), (0.3, 14), (0.6, -10))}, [(0.15, "step"), (0.45, "step")])
    attack = {"head": merge(rot((0, 0), (0.3, 24), (0.45, -20), (0.7, 0)), move((0, 0, 0), (0.45, 18, -6), (0.7, 0, 0))),
              "body": rot((0, 0), (0.3, 6), (0.45, -8), (0.7, 0))}
    if k.get("rider"):
        attack["arm_front"] = rot((0, 0), (0.3, 150), (0.45, -40), (0.7, 0))
    rig.clip("attack", 0.7, attack, [(0.43, "hit")])
    hit_bones(rig, "body")
    die_clip(rig)


def rider(rig, k):
    rc = k["riderSkin"]
    rig.bone("torso", "body", 0, 20)
    rig.bone("rhead", "torso", 2, 60)
    rig.bone("arm_front", "torso", 22, 46)
    rig.bone("hand", "arm_front", 0, -44)
    rig.bone("weapon", "hand", 0, 0, -30)
    t = Svg(64, 70).rect(4, 4, 56, 62, 20, k.get("riderCloth", shade(rc, 0.8)))
    rig.part("torso", "torso", t, 32, 66)
    hk = dict(k, skin=rc, head=k.get("riderHead", "round"), horns=None)
    rig.part("rhead", "rhead", head_svg(hk), 56, 84)
    w, jx, jy = weapon_svg(k.get("weapon", "spear"), k.get("weaponColour"))
    rig.part("weapon", "weapon", w, jx, jy)
    rig.part("arm_front", "arm_front", Svg(30, 60).rect(3, 3, 24, 54, 11, rc), 15, 6, "rider_arm")


def flyer(rig, k):
    c = k["skin"]
    rig.bone("body", "root", 0, 90)
    rig.bone("wing_back", "body", -18, 10, 20)
    rig.bone("wing_front", "body", -10, 4, -10)
    rig.bone("head", "body", 18, 44)
    rig.bone("feet", "body", 0, -34)
    wing = Svg(140, 90)
    wc = k.get("wing", shade(c, 0.85))
    if k.get("bat"):
        wing.poly([(4, 86), (30, 10), (70, 2), (138, 20), (110, 46), (96, 34), (80, 60), (60, 44), (40, 80)], wc, 5)
    else:
        wing.poly([(4, 86), (40, 6), (138, 2), (120, 30), (130, 40), (100, 56), (110, 66), (60, 74)], wc, 5)
    rig.part("wing_back", "wing_back", wing, 10, 80, "wing")
    feet = Svg(50, 40)
    for x in (8, 28):
        feet.poly([(x, 0), (x + 14, 0), (x + 18, 38), (x - 4, 38)], k.get("claw", "#f5c74e"), 4)
    rig.part("feet", "feet", feet, 25, 4)
    body = Svg(90, 110).ellipse(45, 56, 38, 50, c)
    if k.get("belly"):
        body.ellipse(52, 66, 22, 32, k["belly"], 4)
    body.gloss(34, 24, 12, 6)
    rig.part("body", "body", body, 45, 56)
    rig.skin["wing_front"] = {"wing": dict(rig.skin["wing_back"]["wing"])}
    rig.slots.append({"name": "wing_front", "bone": "wing_front", "attachment": "wing"})
    rig.part("head", "head", head_svg(k), 40, 80)
    flap = {"wing_back": rot((0, 20), (0.25, -30), (0.5, 20)), "wing_front": rot((0, 26), (0.25, -36), (0.5, 26)),
            "body": move((0, 0, 0), (0.25, 0, 10), (0.5, 0, 0))}
    rig.clip("idle", 0.5, flap)
    rig.clip("walk", 0.5, flap, [(0.25, "step")])
    rig.clip("attack", 0.8, merge(flap, {"body": merge(rot((0, 0), (0.35, 16), (0.5, -24), (0.8, 0)),
                                                        move((0, 0, 0), (0.5, 14, -24), (0.8, 0, 0))),
                                         "feet": rot((0, 0), (0.5, 40), (0.8, 0))}), [(0.5, "hit")])
    hit_bones(rig, "body")
    die_clip(rig)


def plant(rig, k):
    c = k["skin"]
    rig.bone("stem", "root", 0, 10)
    rig.bone("leaf_l", "stem", -8, 30)
    rig.bone("leaf_r", "stem", 8, 40)
    rig.bone("head", "stem", 0, 80)
    stem = Svg(40, 90).rect(10, 2, 20, 86, 8, k.get("stem", "#3f8a33"))
    rig.part("stem", "stem", stem, 20, 86)
    leaf = Svg(80, 40).raw('<path d="M2,30 Q30,-10 78,10 Q40,44 2,30 Z" fill="%s" stroke="%s" stroke-width="5"/>'
                           % (k.get("leaf", "#5aa83f"), OUTLINE))
    rig.part("leaf_l", "leaf_l", leaf, 76, 14, "leaf")
    rig.skin["leaf_r"] = {"leaf": {"image": "leaf", "x": 36, "y": 6, "width": 80, "height": 40}}
    rig.slots.append({"name": "leaf_r", "bone": "leaf_r", "attachment": "leaf"})
    bulb = Svg(130, 120)
    for a in range(0, 360, 40):
        r = math.radians(a)
        bulb.poly([(65 + 44 * math.cos(r - 0.25), 62 + 44 * math.sin(r - 0.25)), (65 + 64 * math.cos(r), 62 + 58 * math.sin(r)),
                   (65 + 44 * math.cos(r + 0.25), 62 + 44 * math.sin(r + 0.25))], k.get("thorns", "#8e3a8a"), 3)
    bulb.ellipse(65, 62, 48, 44, c)
    bulb.raw('<path d="M38,70 q28,24 56,0 q-28,8 -56,0 z" fill="#5a1e22" stroke="%s" stroke-width="4"/>' % OUTLINE)
    bulb.eye(48, 48, 8, k.get("eye", "#ffe066"))
    bulb.eye(82, 48, 8, k.get("eye", "#ffe066"))
    bulb.gloss(44, 30, 14, 6)
    rig.part("head", "head", bulb, 65, 100)
    rig.clip("idle", 1.6, {"stem": rot((0, -4), (0.8, 4), (1.6, -4)), "head": rot((0, 3), (0.8, -3), (1.6, 3)),
                           "leaf_l": rot((0, 0), (0.8, 12), (1.6, 0)), "leaf_r": rot((0, 0), (0.8, -12), (1.6, 0))})
    rig.clip("walk", 0.8, {"stem": rot((0, -8), (0.4, 8), (0.8, -8)),
                           "root": move((0, 0, 0), (0.2, 0, 8), (0.4, 0, 0), (0.6, 0, 8), (0.8, 0, 0))})
    rig.clip("attack", 0.8, {"head": merge(size((0, 1, 1), (0.3, 0.86, 1.12), (0.45, 1.18, 0.9), (0.8, 1, 1)),
                                           rot((0, 0), (0.3, 10), (0.45, -14), (0.8, 0))),
                             "stem": rot((0, 0), (0.3, 6), (0.45, -8), (0.8, 0))}, [(0.45, "hit")])
    hit_bones(rig, "head")
    die_clip(rig)


def spider(rig, k):
    c = k["skin"]
    rig.bone("body", "root", 0, 50)
    rig.bone("head", "body", 50, 4)
    legs = []
    for i in range(4):
        for side in ("b", "f"):
            n = "leg_%s%d" % (side, i)
            rig.bone(n, "body", -30 + 22 * i, -4, (-40 + 26 * i) if side == "b" else (-30 + 22 * i))
            legs.append(n)
    leg = Svg(24, 90).raw('<path d="M12,4 L18,40 L6,86" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
                          '<path d="M12,4 L18,40 L6,86" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                          % (OUTLINE, shade(c, 0.8)))
    for n in legs[0::2]:
        rig.part(n, n, leg, 12, 4, "leg")
    body = Svg(140, 100).ellipse(70, 50, 64, 44, c)
    body.raw('<path d="M50,24 L70,40 L90,24 M70,40 L70,70" stroke="%s" stroke-width="8" fill="none"/>' % k.get("mark", "#e04b3b"))
    body.gloss(50, 20, 18, 6)
    rig.part("body", "body", body, 70, 50)
    h = Svg(70, 60).ellipse(34, 30, 30, 26, shade(c, 1.1))
    for x, y in ((36, 18), (50, 20), (44, 30)):
        h.raw('<circle cx="%d" cy="%d" r="5" fill="%s" stroke="%s" stroke-width="2"/>' % (x, y, k.get("eye", "#ff5e5e"), OUTLINE))
    h.poly([(46, 46), (54, 60), (60, 44)], "#fffbea", 3)
    rig.part("head", "head", h, 10, 30)
    for n in legs[1::2]:
        rig.part(n, n, leg, 12, 4, "leg")
    walk = {}
    for i, n in enumerate(legs):
        s = 1 if (i // 2 + i) % 2 else -1
        walk[n] = rot((0, 16 * s), (0.25, -16 * s), (0.5, 16 * s))
    walk["body"] = move((0, 0, 0), (0.125, 0, 4), (0.25, 0, 0), (0.375, 0, 4), (0.5, 0, 0))
    rig.clip("idle", 1.0, {"body": size((0, 1, 1), (0.5, 1.03, 0.97), (1.0, 1, 1))})
    rig.clip("walk", 0.5, walk, [(0.25, "step")])
    rig.clip("attack", 0.6, {"head": merge(rot((0, 0), (0.25, 20), (0.4, -20), (0.6, 0)), move((0, 0, 0), (0.4, 16, -4), (0.6, 0, 0))),
                             "body": rot((0, 0), (0.25, 8), (0.4, -6), (0.6, 0))}, [(0.4, "hit")])
    hit_bones(rig, "body")
    die_clip(rig)


def serpent(rig, k):
    c = k["skin"]
    prev = "root"
    for i in range(4):
        n = "seg%d" % i
        rig.bone(n, prev, -34 if i else -60, 10 if i else 20)
        prev = n
    rig.bone("neck", "root", 10, 30)
    rig.bone("head", "neck", 20, 50)
    for i in reversed(range(4)):
        s = Svg(70, 50).ellipse(35, 25, 32 - 4 * i, 20 - 2 * i, c)
        s.raw('<path d="M20,14 l10,10 l10,-10" stroke="%s" stroke-width="5" fill="none"/>' % k.get("stripes", "#f5c74e"))
        rig.part("seg%d" % i, "seg%d" % i, s, 35, 25)
    neck = Svg(50, 80).rect(8, 4, 34, 72, 16, c)
    neck.rect(18, 10, 14, 60, 7, k.get("belly", "#f5e39a"), 3)
    rig.part("neck", "neck", neck, 25, 72)
    h = Svg(100, 70).ellipse(46, 36, 42, 28, c)
    h.eye(52, 26, 7, k.get("eye", "#ffde3b"))
    h.raw('<path d="M86,44 l12,4 l-12,4" stroke="#e04b3b" stroke-width="4" fill="none"/>')
    rig.part("head", "head", h, 30, 50)
    wave = {("seg%d" % i): rot((0, 12 if i % 2 else -12), (0.4, -12 if i % 2 else 12), (0.8, 12 if i % 2 else -12))
            for i in range(4)}
    rig.clip("idle", 1.2, {"neck": rot((0, -4), (0.6, 4), (1.2, -4))})
    rig.clip("walk", 0.8, merge(wave, {"neck": rot((0, -6), (0.4, 6), (0.8, -6))}), [(0.4, "step")])
    rig.clip("attack", 0.6, {"neck": rot((0, 0), (0.25, 30), (0.4, -30), (0.6, 0)),
                             "head": move((0, 0, 0), (0.4, 20, -10), (0.6, 0, 0))}, [(0.4, "hit")])
    hit_bones(rig, "neck")
    die_clip(rig)


def hit_bones(rig, bone):
    rig.clip("hit", 0.3, {bone: merge(rot((0, 0), (0.1, -10), (0.3, 0)), move((0, 0, 0), (0.1, -6, 0), (0.3, 0, 0)))})


def die_clip(rig):
    rig.clip("die", 1.0, {"root": merge(rot((0, 0), (0.12, -6), (0.45, 86), (1.0, 84)),
                                        move((0, 0, 0), (0.45, -16, 2), (1.0, -16, 2)))},
             slots=fade_all(rig, 0.7, 1.0))


def boss_clips(rig, k):
    main = next(b["name"] for b in rig.bones if b["name"] in ("torso", "body", "head"))
    arm = "arm_front" if any(b["name"] == "arm_front" for b in rig.bones) else main
    rig.clip("skill1", 1.2, {main: merge(size((0, 1, 1), (0.4, 1.1, 0.92), (0.8, 0.96, 1.08), (1.2, 1, 1)),
                                         rot((0, 0), (0.6, -8), (1.2, 0))),
                             "head": rot((0, 0), (0.4, 14), (0.9, 14), (1.2, 0))})
    rig.clip("skill2", 1.2, {arm: rot((0, 0), (0.5, 170), (0.8, -30), (1.2, 0)),
                             main: rot((0, 0), (0.5, 10), (0.8, -12), (1.2, 0))}, [(0.8, "hit")])
    rig.clip("skill3", 1.0, {main: size((0, 1, 1), (0.3, 1.15, 1.15), (0.6, 0.95, 0.95), (1.0, 1, 1)),
                             "root": move((0, 0, 0), (0.3, 0, 12), (0.6, 0, 0), (1.0, 0, 0))})
    rig.clip("jump_up", 0.6, {"root": merge(move((0, 0, 0), (0.15, 0, -10), (0.6, 0, 260)),
                                            size((0, 1, 1), (0.15, 1.1, 0.85), (0.6, 0.9, 1.1)))})
    rig.clip("jump_down", 0.6, {"root": merge(move((0, 0, 260), (0.4, 0, 0), (0.5, 0, -8), (0.6, 0, 0)),
                                              size((0, 0.9, 1.1), (0.4, 1, 1), (0.5, 1.15, 0.85), (0.6, 1, 1)))},
             [(0.45, "hit")])
    rig.clip("roar", 1.4, {"head": merge(rot((0, 0), (0.3, 24), (1.1, 24), (1.4, 0)),
                                         size((0, 1, 1), (0.3, 1.15, 1.15), (1.1, 1.15, 1.15), (1.4, 1, 1))),
                           main: rot((0, 0), (0.3, 8), (1.1, 8), (1.4, 0))})
    rig.clip("war_cry", 1.6, {"head": rot((0, 0), (0.4, 28), (1.2, 28), (1.6, 0)),
                              arm: rot((0, 0), (0.4, 160), (1.2, 160), (1.6, 0)),
                              main: size((0, 1, 1), (0.4, 1.08, 1.08), (1.2, 1.08, 1.08), (1.6, 1, 1))})
    rig.clip("throw", 1.0, {arm: rot((0, 0), (0.4, 170), (0.55, -50), (1.0, 0)),
                            main: rot((0, 0), (0.4, 12), (0.55, -14), (1.0, 0))}, [(0.5, "hit")])


# ---- the kinds -----------------------------------------------------------------------------------

KINDS = {
    1: ("gnoll", biped, dict(skin="#d9a15c", cloth="#7a5a3a", head="hyena", weapon="spear", belt="#5a3a22")),
    2: ("thorn", plant, dict(skin="#8fcf4e", thorns="#8e3a8a", leaf="#5aa83f")),
    3: ("devil_turtle", quadruped, dict(skin="#7fb24a", shell="#b3362c", legs=30, ears=False, tail=False, bulk=1.05,
                                        eye="#ff5e5e")),
    4: ("wolf", quadruped, dict(skin="#8d96a6", fangs=True, eye="#ffd23b", bulk=0.9, legs=46)),
    5: ("vulture", flyer, dict(skin="#7a5234", wing="#5a3a22", belly="#d9b48a", eye="#ff9b3b", head="round")),
    6: ("giant_spider", spider, dict(skin="#5b3b7a", mark="#e04b3b")),
    7: ("gargoyle", flyer, dict(skin="#8b8f98", wing="#6a6e78", horns="#4a4e58", eye="#ff5e5e", bat=True,
                                claw="#4a4e58")),
    8: ("devil_frog", quadruped, dict(skin="#5fc24f", head="frog", legs=26, ears=False, tail=False, stripes="#e0e04b")),
    9: ("snake", serpent, dict(skin="#4f9a6a", stripes="#f5c74e")),
    10: ("ghoul", biped, dict(skin="#9fb8c0", cloth="#4a5a62", head="ghoul", weapon="claws")),
    11: ("bandit", biped, dict(skin="#e0a878", cloth="#7a2a2a", head="hood", weapon="dagger", belt="#3f2f24")),
    12: ("harpy", flyer, dict(skin="#f2c2a0", wing="#2f8f8a", belly="#8fd6c8", eye="#2f8f8a")),
    13: ("shadow_archer", biped, dict(skin="#5a4a7a", cloth="#2f2440", head="hood", face="#1a1424", eye="#c77bff",
                                      weapon="bow", weaponColour="#7a4aa0")),
    14: ("sand_warrior", biped, dict(skin="#e0c48a", cloth="#b38a4a", head="wrapped", weapon="scimitar",
                                     belt="#7a5a2a")),
    15: ("lizard_rider", quadruped, dict(skin="#5aa86a", stripes="#3b7a4a", fangs=True, legs=30, bulk=1.05,
                                         rider=True, riderSkin="#e0a060", riderCloth="#a0522d", weapon="spear")),
    16: ("goblin", biped, dict(skin="#86c653", cloth="#9b6a3c", weapon="club", bulk=0.9)),
    17: ("orc", biped, dict(skin="#6f9a4a", cloth="#5a4636", head="tusk", weapon="axe", bulk=1.2, chest="#8a5a32")),
    18: ("orc_rider", quadruped, dict(skin="#7a5a44", fangs=True, legs=34, bulk=1.1, rider=True, riderSkin="#6f9a4a",
                                      riderHead="tusk", riderCloth="#5a4636", weapon="axe")),
    19: ("wolf_rider", quadruped, dict(skin="#6e7688", fangs=True, legs=44, rider=True, riderSkin="#86c653",
                                       riderCloth="#9b6a3c", weapon="spear")),
    20: ("giant_bat", flyer, dict(skin="#4a3a5a", wing="#3a2a4a", bat=True, eye="#ff5e5e", horns="#2b1b2f",
                                  claw="#2b1b2f")),
    21: ("mother_thorn", plant, dict(skin="#d04a5a", thorns="#5a1e3a", leaf="#2f7a3a", stem="#2a6122", eye="#ffe066")),
    22: ("stone_golem", biped, dict(skin="#8fa0b4", cloth="#6a7a8c", head="golem", weapon="hammer", bulk=1.4,
                                    weaponColour="#6a7a8c", chest="#7ff7ff")),
    23: ("tomb_keeper", biped, dict(skin="#2f2a3a", cloth="#d9b24e", head="jackal", weapon="staff", accent="#f5c74e",
                                    belt="#2f8fb0", chest="#f5c74e")),
    24: ("orc_chieftain", biped, dict(skin="#5f8a3e", cloth="#2b2b33", head="tusk", helmet="#3a3a44", weapon="bigaxe",
                                      weaponColour="#c0c8d0", bulk=1.35, chest="#b3362c", belt="#5a3a22")),
    25: ("gnoll_warlord", biped, dict(skin="#c98a4a", cloth="#6a1e1e", head="hyena", weapon="spear", bulk=1.25,
                                      chest="#f5c74e", belt="#2b1b2f", eye="#ff5e5e")),
    26: ("troll_brute", biped, dict(skin="#6aa0a0", cloth="#4a6a3a", head="troll", weapon="club", bulk=1.4,
                                    weaponColour="#8e5326")),
    27: ("ogre_chief", biped, dict(skin="#b38fc4", cloth="#634a31", head="tusk", weapon="hammer", bulk=1.45,
                                   belt="#f5c74e", helmet="#c9922a")),
    28: ("child_spider", spider, dict(skin="#9a6ab0", mark="#ff9b3b", eye="#ffe066")),
}
BOSSES = {21, 22, 23, 24, 25, 26, 27}


def effects(folder):
    """The enemies' effect sprites: shadow, stun stars, projectiles, eggs, the coin, shield and glows."""
    os.makedirs(folder, exist_ok=True)
    art = {}
    art["shadow"] = Svg(120, 40).raw('<ellipse cx="60" cy="20" rx="56" ry="16" fill="#000000" opacity="0.28"/>')
    stun = Svg(120, 50)
    for x, y in ((18, 30), (60, 16), (102, 30)):
        pts = []
        for i in range(10):
            r = 16 if i % 2 == 0 else 7
            a = math.radians(-90 + 36 * i)
            pts.append((x + r * math.cos(a), y + r * math.sin(a)))
        stun.poly(pts, "#ffe066", 3)
    art["stun"] = stun
    art["thorn"] = Svg(30, 70).poly([(15, 68), (2, 10), (15, 0), (28, 10)], "#8e3a8a", 4)
    stone = Svg(80, 80).poly([(10, 30), (30, 6), (62, 10), (76, 40), (60, 72), (24, 74), (6, 52)], "#8fa0b4", 5)
    stone.poly([(30, 30), (44, 24), (50, 40)], "#6a7a8c", 0, False)
    art["stone"] = stone
    art["stone_hit"] = Svg(140, 70).raw(''.join(
        '<circle cx="%d" cy="%d" r="%d" fill="#8fa0b4" stroke="%s" stroke-width="4"/>' % (x, y, r, OUTLINE)
        for x, y, r in ((20, 50, 10), (50, 40, 14), (84, 46, 12), (116, 52, 9), (70, 20, 8))))
    axe = Svg(70, 70)
    axe.rect(30, 4, 10, 62, 3, "#c07a3e", 4)
    axe.poly([(38, 8), (68, 0), (66, 36), (38, 28)], "#c0c8d0", 4)
    art["axe"] = axe
    art["orb"] = Svg(50, 50).ellipse(25, 25, 20, 20, "#7ff7ff", 4).gloss(18, 16, 7, 4)
    art["spit"] = Svg(40, 50).raw('<path d="M20,48 Q2,30 20,2 Q38,30 20,48 Z" fill="#9be04b" stroke="%s" stroke-width="4"/>' % OUTLINE)
    art["egg_thorn"] = Svg(60, 70).ellipse(30, 38, 24, 30, "#c9a0d0").raw(
        '<path d="M16,30 l6,6 l6,-6 M32,44 l6,6 l6,-6" stroke="#8e3a8a" stroke-width="4" fill="none"/>')
    art["egg_sand"] = Svg(60, 70).ellipse(30, 38, 24, 30, "#e0c48a").raw(
        '<path d="M10,40 q20,8 40,0" stroke="#b38a4a" stroke-width="4" fill="none"/>')
    art["crack"] = Svg(60, 70).raw('<path d="M8,34 l10,-8 l8,10 l10,-12 l8,10 l10,-6" stroke="%s" stroke-width="5" '
                                   'fill="none" stroke-linejoin="round"/>' % OUTLINE)
    coin = Svg(60, 60).ellipse(30, 30, 26, 26, "#f5c74e", 5)
    coin.raw('<ellipse cx="30" cy="30" rx="14" ry="14" fill="none" stroke="#c9922a" stroke-width="4"/>').gloss(22, 18, 8, 4)
    art["coin"] = coin
    art["shield"] = Svg(300, 300).raw('<circle cx="150" cy="150" r="140" fill="#7ff7ff" opacity="0.22" '
                                     'stroke="#bdfbff" stroke-width="8"/>')
    art["glow"] = Svg(120, 120).raw('<circle cx="60" cy="60" r="56" fill="#ff6b3b" opacity="0.35"/>'
                                    '<circle cx="60" cy="60" r="30" fill="#ffe066" opacity="0.8"/>')
    art["armor_icon"] = Svg(50, 56).poly([(25, 2), (48, 10), (44, 40), (25, 54), (6, 40), (2, 10)], "#9aa6b2", 4)
    art["war_cry"] = Svg(200, 200).raw('<circle cx="100" cy="100" r="92" fill="none" stroke="#ff6b3b" stroke-width="10" '
                                       'opacity="0.7"/><circle cx="100" cy="100" r="70" fill="none" stroke="#ffe066" '
                                       'stroke-width="6" opacity="0.6"/>')
    for name, svg in art.items():
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(svg.text())


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "skeletons",
                                                             "enemies")
    for kind_id, (name, plan, look) in KINDS.items():
        rig = Rig(name)
        plan(rig, look)
        if kind_id in BOSSES:
            boss_clips(rig, look)
        rig.write(os.path.join(out, name))
    effects(os.path.join(out, "fx"))
    print("wrote %d enemy skeletons to %s" % (len(KINDS), out))


if __name__ == "__main__":
    main()
