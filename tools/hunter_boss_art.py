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
channel glow, the evolution flash, the shield, the anger fire and the eggs.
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
        s.rect(4, 50, 122, 16, 6, shade(k["thorns"], 1.6), 4)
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
    rig.bone("crown", "head", 0, 70 if main == "torso" else 96)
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
    print("wrote %d hunter skeletons to %s" % (len(HUNTERS), out))


if __name__ == "__main__":
    main()
