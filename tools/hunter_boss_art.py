#!/usr/bin/env python3
"""Writes the four hunter bosses of the boss-hunter mode as skeletons of their
own, and the effects of their fights:

    tools/hunter_boss_art.py [assets/skeletons/hunters]

Each hunter is the campaign boss's kind grown into a trophy beast: its own
palette, a crown of its kind (thorn crown, magma crystals, a gold death mask,
a horned war helm), a back banner and a halo that lights up while it channels.
Besides the clips every enemy has (idle, walk, attack, hit, die) and the boss
clips (skill1 to skill3, jump_up, jump_down, war_cry, throw), the third skill
is the channel pose: arms raised, the body lifted and the halo pulsing, which
the game loops at half speed while the heroes try to break the channel.

The effects (fx/): the big fireball and its burst, the channel bar, the
channel glow, the evolution flash, the shield, the anger fire and the eggs;
and beside the skeletons the lobby's taunt pictures (Sprites/emoji), the
bonus skills' icons (Sprites/skills/boss_skill_N) and the home hub's two
boss-mode buttons (ui/home_boss, ui/home_pvp).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import enemy_art as ea  # noqa: E402  (our own enemy generator: rigs, parts, plans)

Svg, Rig, shade, OUTLINE = ea.Svg, ea.Rig, ea.shade, ea.OUTLINE
rot, move, size, merge = ea.rot, ea.move, ea.size, ea.merge

HUNTERS = {
    21: ("hunter_mother_thorn", ea.plant,
         dict(skin="#9b4fd6", thorns="#2c0f4a", leaf="#1f6a56", stem="#1a4a3a", eye="#ff6bb5",
              crown="thorns", halo="#d67bff", banner="#5a1e8a")),
    22: ("hunter_stone_golem", ea.biped,
         dict(skin="#5e524c", cloth="#3b302b", head="golem", weapon="hammer", bulk=1.45, weaponColour="#3b302b",
              chest="#ff7a2a", eye="#ffb03b", crown="crystals", halo="#ff9b3b", banner="#7a2e12")),
    23: ("hunter_tomb_keeper", ea.biped,
         dict(skin="#1c2838", cloth="#2fa596", head="jackal", weapon="staff", accent="#f0e6c8", belt="#d9b24e",
              chest="#2fa596", eye="#ffe066", crown="mask", halo="#66f0d8", banner="#134f5a")),
    24: ("hunter_orc_chieftain", ea.biped,
         dict(skin="#8c4f3c", cloth="#1f1f26", head="tusk", helmet="#7a1e1e", weapon="bigaxe",
              weaponColour="#e0a040", bulk=1.4, chest="#d9b24e", belt="#2b1b2f", crown="horns", halo="#ff5e3b",
              banner="#7a1e1e")),
}


def crown_svg(kind, k):
    s = Svg(130, 70)
    if kind == "thorns":
        for i in range(7):
            x = 10 + i * 18
            s.poly([(x - 8, 62), (x, 8 + (i % 2) * 14), (x + 8, 62)], k["thorns"], 4)
        s.rect(4, 50, 122, 16, 6, "#d9b24e", 4)
        for x in (30, 65, 100):
            s.raw('<circle cx="%d" cy="58" r="5" fill="%s"/>' % (x, k["halo"]))
    elif kind == "crystals":
        for x, h, c in ((24, 40, "#ffb03b"), (50, 58, "#ff7a2a"), (78, 48, "#ffd23b"), (104, 36, "#ff7a2a")):
            s.poly([(x - 12, 66), (x - 6, 66 - h), (x, 66 - h - 8), (x + 6, 66 - h), (x + 12, 66)], c, 4)
            s.gloss(x - 3, 66 - h + 6, 3, 8)
    elif kind == "mask":
        s.poly([(20, 64), (30, 10), (65, 2), (100, 10), (110, 64), (65, 56)], "#f5c74e", 5)
        s.raw('<rect x="40" y="26" width="18" height="8" rx="3" fill="%s"/>'
              '<rect x="72" y="26" width="18" height="8" rx="3" fill="%s"/>' % (OUTLINE, OUTLINE))
        s.poly([(58, 40), (65, 52), (72, 40)], "#2fa596", 3)
    elif kind == "horns":
        s.raw('<path d="M40,60 Q6,40 12,2 Q30,34 52,46 Z" fill="#f0e6c8" stroke="%s" stroke-width="5"/>'
              '<path d="M90,60 Q124,40 118,2 Q100,34 78,46 Z" fill="#f0e6c8" stroke="%s" stroke-width="5"/>'
              % (OUTLINE, OUTLINE))
        s.rect(30, 42, 70, 24, 10, k.get("helmet", "#7a1e1e"), 5)
        s.poly([(65, 30), (75, 44), (65, 58), (55, 44)], "#d9b24e", 3)
    return s


def banner_svg(k):
    s = Svg(60, 150)
    s.rect(26, 0, 8, 150, 3, "#6b4a2a", 4)
    s.raw('<path d="M34,10 L58,18 L50,60 L58,100 L34,92 Z" fill="%s" stroke="%s" stroke-width="5" '
          'stroke-linejoin="round"/>' % (k["banner"], OUTLINE))
    s.raw('<circle cx="46" cy="55" r="7" fill="%s" stroke="%s" stroke-width="3"/>' % (k["halo"], OUTLINE))
    return s


def halo_svg(k):
    s = Svg(280, 280)
    s.raw('<circle cx="140" cy="140" r="130" fill="%s" opacity="0.28"/>' % k["halo"])
    s.raw('<circle cx="140" cy="140" r="100" fill="none" stroke="%s" stroke-width="10" opacity="0.8" '
          'stroke-dasharray="26 14"/>' % k["halo"])
    s.raw('<circle cx="140" cy="140" r="66" fill="%s" opacity="0.35"/>' % shade(k["halo"], 1.4))
    return s


def dress(rig, k):
    """The hunter's own pieces: the halo behind everything, the banner and the crown."""
    main = next(b["name"] for b in rig.bones if b["name"] in ("torso", "stem"))
    rig.bone("halo", "root", 0, 90)
    rig.bone("banner", main, -22, 40)
    rig.bone("crown", "head", 0, 70 if main == "torso" else 84)
    halo, banner, crown = halo_svg(k), banner_svg(k), crown_svg(k["crown"], k)
    rig.part("halo", "halo", halo, 140, 140)
    rig.part("banner", "banner", banner, 30, 150)
    rig.part("crown", "crown", crown, 65, 66)
    # Draw order: the halo first, the banner behind the body, the crown on top.
    slots = rig.slots
    halo_slot = next(s for s in slots if s["name"] == "halo")
    banner_slot = next(s for s in slots if s["name"] == "banner")
    slots.remove(halo_slot)
    slots.remove(banner_slot)
    slots.insert(0, banner_slot)
    slots.insert(0, halo_slot)
    halo_slot["color"] = "#FFFFFF00"


def hunter_clips(rig, k):
    ea.boss_clips(rig, k)
    # Again, now that the crown, the banner and the halo fade with the rest.
    ea.die_clip(rig)
    main = next(b["name"] for b in rig.bones if b["name"] in ("torso", "body", "stem", "head"))
    arms = [b["name"] for b in rig.bones if b["name"] in ("arm_front", "arm_back")]
    halo_on = {"halo": {"color": [{"time": 0, "color": "#FFFFFF00"}, {"time": 0.3, "color": "#FFFFFFFF"},
                                  {"time": 0.65, "color": "#FFFFFF99"}, {"time": 1.0, "color": "#FFFFFFFF"}]}}
    bones = {"root": move((0, 0, 0), (0.3, 0, 18), (0.65, 0, 12), (1.0, 0, 18)),
             "halo": merge(size((0, 0.8, 0.8), (0.3, 1.05, 1.05), (0.65, 0.95, 0.95), (1.0, 1.05, 1.05)),
                           rot((0, 0), (1.0, 40))),
             main: size((0, 1, 1), (0.3, 1.06, 1.1), (0.65, 1.03, 1.06), (1.0, 1.06, 1.1)),
             "crown": rot((0, 0), (0.3, -6), (0.65, 6), (1.0, -6))}
    for i, a in enumerate(arms):
        up = 160 if a == "arm_front" else -160
        bones[a] = rot((0, 0), (0.3, up), (0.65, up * 0.9), (1.0, up))
    if "leaf_l" in [b["name"] for b in rig.bones]:
        bones["leaf_l"] = rot((0, 0), (0.3, 50), (0.65, 40), (1.0, 50))
        bones["leaf_r"] = rot((0, 0), (0.3, -50), (0.65, -40), (1.0, -50))
    # The channel pose: the third skill.
    rig.clip("skill3", 1.0, bones, slots=halo_on)
    # Every other clip keeps the halo dark (a clip only sets what it keys).
    for clip, a in rig.anims.items():
        if clip == "skill3":
            continue
        a.setdefault("slots", {})["halo"] = {"color": [{"time": 0, "color": "#FFFFFF00"}]}
    # The banner sways with the walk and the idle.
    for clip, dur in (("idle", None), ("walk", None)):
        a = rig.anims.get(clip)
        if a:
            d = a["duration"]
            a["bones"]["banner"] = rot((0, -6), (d / 2, 6), (d, -6))


def effects(folder):
    os.makedirs(folder, exist_ok=True)
    art = {}
    fb = Svg(120, 160)
    fb.raw('<path d="M60,4 Q92,50 100,92 Q108,150 60,156 Q12,150 20,92 Q28,50 60,4 Z" fill="#ff6b2b" '
           'stroke="%s" stroke-width="6"/>' % OUTLINE)
    fb.raw('<path d="M60,40 Q80,74 84,100 Q86,138 60,140 Q34,138 36,100 Q40,74 60,40 Z" fill="#ffb03b"/>')
    fb.raw('<ellipse cx="60" cy="112" rx="16" ry="20" fill="#fff3b0"/>')
    art["big_fireball"] = fb
    burst = Svg(260, 260)
    for i in range(12):
        a = math.radians(i * 30)
        burst.raw('<path d="M130,130 L%g,%g L%g,%g Z" fill="#ffb03b" stroke="%s" stroke-width="4"/>' % (
            130 + 126 * math.cos(a - 0.12), 130 + 126 * math.sin(a - 0.12),
            130 + 126 * math.cos(a + 0.12), 130 + 126 * math.sin(a + 0.12), OUTLINE))
    burst.raw('<circle cx="130" cy="130" r="70" fill="#ff6b2b" stroke="%s" stroke-width="6"/>'
              '<circle cx="130" cy="130" r="40" fill="#fff3b0"/>' % OUTLINE)
    art["fireball_burst"] = burst
    art["channel_back"] = Svg(240, 40).rect(4, 4, 232, 32, 14, "#2b1b2f", 5, False)
    art["channel_fill"] = Svg(220, 24).rect(2, 2, 216, 20, 10, "#ffd23b", 0)
    glow = Svg(300, 300)
    glow.raw('<circle cx="150" cy="150" r="140" fill="#ffd23b" opacity="0.22"/>'
             '<circle cx="150" cy="150" r="110" fill="none" stroke="#fff3b0" stroke-width="8" opacity="0.7" '
             'stroke-dasharray="18 12"/>')
    art["channel_glow"] = glow
    evo = Svg(300, 300)
    for i in range(8):
        a = math.radians(i * 45)
        evo.raw('<path d="M150,150 L%g,%g L%g,%g Z" fill="#fff3b0" opacity="0.8"/>' % (
            150 + 140 * math.cos(a - 0.1), 150 + 140 * math.sin(a - 0.1),
            150 + 140 * math.cos(a + 0.1), 150 + 140 * math.sin(a + 0.1)))
    evo.raw('<circle cx="150" cy="150" r="60" fill="#7ff7ff" opacity="0.5"/>')
    art["evolution"] = evo
    art["boss_shield"] = Svg(360, 360).raw(
        '<circle cx="180" cy="180" r="168" fill="#7ff7ff" opacity="0.2" stroke="#bdfbff" stroke-width="10"/>'
        '<path d="M180,40 L300,100 L280,240 L180,320 L80,240 L60,100 Z" fill="none" stroke="#bdfbff" '
        'stroke-width="6" opacity="0.6"/>')
    fire = Svg(1080, 300)
    for i in range(14):
        x = 40 + i * 76
        h = 160 + (i * 37) % 90
        fire.raw('<path d="M%d,300 Q%d,%d %d,%d Q%d,%d %d,300 Z" fill="#ff5e3b" opacity="0.55"/>' % (
            x - 40, x - 30, 300 - h // 2, x, 300 - h, x + 30, 300 - h // 2, x + 40))
    art["anger_fire"] = fire
    art["hunter_egg"] = Svg(60, 70).ellipse(30, 38, 24, 30, "#e08a5a").raw(
        '<path d="M12,36 l8,6 l8,-8 l8,8 l8,-6 l8,6" stroke="#7a2e12" stroke-width="4" fill="none"/>')
    art["hunter_crack"] = Svg(60, 70).raw(
        '<path d="M8,34 l10,-8 l8,10 l10,-12 l8,10 l10,-6" stroke="%s" stroke-width="5" fill="none" '
        'stroke-linejoin="round"/>' % OUTLINE)
    for name, svg in art.items():
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(svg.text())


def face(s, mood):
    """A round emoji face drawn into a 96 x 96 picture."""
    s.ellipse(48, 50, 40, 40, "#ffd23b", 5)
    eyes = {"laugh": '<path d="M26,44 q8,-10 16,0 M54,44 q8,-10 16,0" stroke="%s" stroke-width="5" fill="none"/>',
            "angry": '<path d="M24,36 l18,8 M72,36 l-18,8" stroke="%s" stroke-width="6"/><circle cx="36" cy="50" '
                     'r="5" fill="%s"/><circle cx="60" cy="50" r="5" fill="%s"/>',
            "sleepy": '<path d="M26,48 h16 M54,48 h16" stroke="%s" stroke-width="5"/>',
            "wow": '<circle cx="36" cy="44" r="7" fill="%s"/><circle cx="60" cy="44" r="7" fill="%s"/>'}
    e = eyes.get(mood, '<circle cx="36" cy="44" r="5" fill="%s"/><circle cx="60" cy="44" r="5" fill="%s"/>')
    s.raw(e.replace("%s", OUTLINE))
    mouths = {"laugh": '<path d="M28,60 q20,26 40,0 z" fill="%s"/>' % OUTLINE,
              "angry": '<path d="M32,72 q16,-12 32,0" stroke="%s" stroke-width="5" fill="none"/>' % OUTLINE,
              "sleepy": '<ellipse cx="48" cy="70" rx="6" ry="4" fill="%s"/>' % OUTLINE,
              "wow": '<ellipse cx="48" cy="70" rx="8" ry="10" fill="%s"/>' % OUTLINE}
    s.raw(mouths.get(mood, '<path d="M30,64 q18,14 36,0" stroke="%s" stroke-width="5" fill="none"/>' % OUTLINE))
    return s


def emoji(folder):
    """The inline pictures of the lobby's taunts, <sprite=0> to <sprite=8>."""
    os.makedirs(folder, exist_ok=True)
    art = {0: face(Svg(96, 96), "laugh"), 1: face(Svg(96, 96), "angry"), 6: face(Svg(96, 96), "sleepy"),
           7: face(Svg(96, 96), "wow")}
    skull = Svg(96, 96).ellipse(48, 42, 34, 32, "#f0e6c8", 5).rect(30, 62, 36, 22, 6, "#f0e6c8", 5)
    skull.raw('<circle cx="36" cy="42" r="8" fill="%s"/><circle cx="60" cy="42" r="8" fill="%s"/>' % (OUTLINE, OUTLINE))
    art[2] = skull
    sword = Svg(96, 96).poly([(46, 6), (56, 6), (56, 62), (46, 62)], "#c0c8d0", 4)
    sword.rect(30, 60, 42, 10, 4, "#d9b24e", 4).rect(46, 70, 10, 20, 4, "#6b4a2a", 4)
    art[3] = sword
    arm = Svg(96, 96)
    arm.raw('<path d="M20,80 L20,50 Q20,20 44,20 Q62,20 62,36 Q80,30 82,48 Q84,70 60,74 L40,80 Z" fill="#e0a878" '
            'stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % OUTLINE)
    art[4] = arm
    fire = Svg(96, 96)
    fire.raw('<path d="M48,6 Q80,40 72,66 Q66,90 48,90 Q30,90 24,66 Q18,40 48,6 Z" fill="#ff6b2b" stroke="%s" '
             'stroke-width="5"/><path d="M48,40 Q62,58 58,72 Q54,82 48,82 Q42,82 38,72 Q34,58 48,40 Z" '
             'fill="#ffd23b"/>' % OUTLINE)
    art[5] = fire
    nope = Svg(96, 96).ellipse(48, 48, 40, 40, "#e04b3b", 5)
    nope.raw('<path d="M26,26 L70,70 M70,26 L26,70" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>')
    art[8] = nope
    for i, svg in art.items():
        with open(os.path.join(folder, "emoji_%d.svg" % i), "w") as f:
            f.write(svg.text())


def skill_icons(folder):
    """One icon per bonus skill (boss_skill_1 to boss_skill_12)."""
    os.makedirs(folder, exist_ok=True)
    backs = {1: "#5a1e8a", 2: "#7a2e12", 3: "#7a1e1e", 4: "#3b4a5a", 5: "#1f6a56", 6: "#8a6a12",
             7: "#2a3a7a", 8: "#3b4a5a", 9: "#1f6a56", 10: "#1f6a56", 11: "#5a3a22", 12: "#5a3a22"}
    for i in range(1, 13):
        s = Svg(128, 128).rect(6, 6, 116, 116, 22, backs[i], 6)
        if i == 1:
            for k in range(5):
                a = math.radians(-150 + k * 30)
                x, y = 64 + 44 * math.cos(a), 92 + 44 * math.sin(a)
                s.poly([(64, 92), (x - 5, y), (x + 5, y)], "#d67bff", 3)
        elif i == 2:
            for x, y in ((40, 40), (80, 56), (54, 86)):
                s.raw('<circle cx="%d" cy="%d" r="16" fill="#ff6b2b" stroke="%s" stroke-width="4"/>'
                      '<circle cx="%d" cy="%d" r="7" fill="#ffd23b"/>' % (x, y, OUTLINE, x, y))
        elif i == 3:
            s.raw('<path d="M20,40 L108,88" stroke="#ff5e3b" stroke-width="14" stroke-linecap="round"/>'
                  '<path d="M20,40 L108,88" stroke="#ffe066" stroke-width="5" stroke-linecap="round"/>')
        elif i in (4, 8):
            s.poly([(64, 18), (100, 32), (94, 80), (64, 108), (34, 80), (28, 32)], "#9aa6b2", 5)
            if i == 8:
                s.poly([(64, 40), (82, 48), (78, 74), (64, 88), (50, 74), (46, 48)], "#7ff7ff", 3)
        elif i in (5, 9, 10):
            s.rect(52, 28, 24, 72, 6, "#66e08a", 4).rect(28, 52, 72, 24, 6, "#66e08a", 4)
            if i == 10:
                s.raw('<circle cx="96" cy="32" r="12" fill="#ffe066" stroke="%s" stroke-width="3"/>' % OUTLINE)
        elif i == 6:
            s.poly([(64, 16), (100, 60), (78, 60), (78, 104), (50, 104), (50, 60), (28, 60)], "#ffd23b", 5)
        elif i == 7:
            s.ellipse(48, 64, 22, 34, "#7f9bff", 4).ellipse(80, 64, 22, 34, "#bdc8ff", 4)
        else:
            for x, y in ((40, 60), (64, 44), (88, 60), (52, 86), (76, 86))[: 5 if i == 11 else 3]:
                s.ellipse(x, y, 14, 18, "#e08a5a" if i == 11 else "#d9b24e", 3)
        with open(os.path.join(folder, "boss_skill_%d.svg" % i), "w") as f:
            f.write(s.text())


def home_icons(folder):
    """The home hub's ways into the boss modes: the hunter's crown and crossed swords."""
    crown = Svg(128, 128)
    crown.poly([(16, 96), (22, 36), (44, 62), (64, 24), (84, 62), (106, 36), (112, 96)], "#d9b24e", 6)
    crown.raw('<circle cx="64" cy="74" r="10" fill="#e04b3b" stroke="%s" stroke-width="4"/>' % OUTLINE)
    swords = Svg(128, 128)
    for flip in (1, -1):
        swords.raw('<g transform="translate(64,64) scale(%d,1) rotate(-45) translate(-64,-64)">' % flip)
        swords.rect(58, 8, 12, 82, 3, "#c0c8d0", 4).rect(44, 86, 40, 10, 4, "#d9b24e", 4).rect(58, 96, 12, 22, 4,
                                                                                                "#6b4a2a", 4)
        swords.raw('</g>')
    for name, svg in (("home_boss", crown), ("home_pvp", swords)):
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(svg.text())


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "skeletons",
                                                             "hunters")
    for kind_id, (name, plan, look) in HUNTERS.items():
        rig = Rig(name)
        plan(rig, look)
        dress(rig, look)
        hunter_clips(rig, look)
        rig.write(os.path.join(out, name))
    effects(os.path.join(out, "fx"))
    assets = os.path.join(out, "..", "..")
    emoji(os.path.join(assets, "Sprites", "emoji"))
    skill_icons(os.path.join(assets, "Sprites", "skills"))
    home_icons(os.path.join(assets, "ui"))
    print("wrote %d hunter skeletons to %s" % (len(HUNTERS), out))


if __name__ == "__main__":
    main()
