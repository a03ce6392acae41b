#!/usr/bin/env python3
"""Writes the art of the quest, event and calendar screens: the star-milestone
box, the calendar's today glow and claimed stamp, the event-point lantern, the
season banner of the event home, the flying lanterns the season sends over
the home screen (a small one and a big golden one), the free and golden pass
badges, the padlock and tick of the pass tracks, the daily-event flag, the
offline-coin sack and the event-quest scroll.

    tools/quest_art.py [assets]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from map_art import OUT, grad, shade, svg  # the skin's outline colour and the shared SVG helpers

GOLD = "#ffd858"
RED = "#d8342c"
NIGHT = ("#1c2450", "#4a3a78")


def lantern(cx, cy, s, body, glow=True, gid="lb"):
    """A paper lantern: a rounded body with ribs, a cap and a tassel."""
    w, h = 0.62 * s, 0.78 * s
    parts = []
    if glow:
        parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.28"/>' % (cx, cy, s * 0.62, GOLD))
    parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="url(#%s)" stroke="%s" '
                 'stroke-width="%.1f"/>' % (cx - w / 2, cy - h / 2, w, h, w * 0.42, gid, OUT, s * 0.05))
    for k in (-1, 0, 1):
        x = cx + k * w * 0.22
        parts.append('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%.1f" '
                     'opacity="0.55"/>' % (x, cy - h / 2 + 3, x + k * w * 0.12, cy, x, cy + h / 2 - 3,
                                           shade(body, 0.6), s * 0.025))
    parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="3" fill="%s" stroke="%s" stroke-width="%.1f"/>'
                 % (cx - w * 0.32, cy - h / 2 - s * 0.08, w * 0.64, s * 0.11, "#3a2a20", OUT, s * 0.035))
    parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="3" fill="%s" stroke="%s" stroke-width="%.1f"/>'
                 % (cx - w * 0.32, cy + h / 2 - s * 0.03, w * 0.64, s * 0.11, "#3a2a20", OUT, s * 0.035))
    parts.append('<path d="M%.1f %.1f v%.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                 % (cx, cy + h / 2 + s * 0.08, s * 0.16, GOLD, s * 0.05))
    parts.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#fff6c8" opacity="0.55"/>'
                 % (cx - w * 0.15, cy - h * 0.15, w * 0.12, h * 0.2))
    return "".join(parts)


def lantern_defs(body, gid="lb"):
    return grad(gid, shade(body, 1.25), shade(body, 0.75))


def star(cx, cy, r, fill, stroke=OUT, sw=4):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (
        " ".join(pts), fill, stroke, sw)


def write(root, name, text):
    path = os.path.join(root, "quests", name + ".svg")
    with open(path, "w") as f:
        f.write(text)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                              "assets")
    os.makedirs(os.path.join(root, "quests"), exist_ok=True)
    rng = random.Random(7)

    # The wooden box of the first star milestones.
    write(root, "chest_wood", svg(160, 140, (
        '<rect x="14" y="52" width="132" height="78" rx="8" fill="url(#w)" stroke="%s" stroke-width="6"/>'
        '<path d="M14 58 Q80 6 146 58 Z" fill="url(#w)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
        '<rect x="14" y="54" width="132" height="14" fill="#5a3a1e" stroke="%s" stroke-width="4"/>'
        '<rect x="68" y="60" width="24" height="30" rx="4" fill="%s" stroke="%s" stroke-width="4"/>'
        '<path d="M34 80 v44 M126 80 v44" stroke="#5a3a1e" stroke-width="6"/>'
        % (OUT, OUT, OUT, GOLD, OUT)), grad("w", "#c98a4a", "#8a5428")))

    # The calendar: today's glow and the claimed stamp.
    write(root, "today_glow", svg(200, 200, (
        '<rect x="8" y="8" width="184" height="184" rx="26" fill="none" stroke="%s" stroke-width="12"/>'
        '<rect x="20" y="20" width="160" height="160" rx="18" fill="%s" opacity="0.22"/>' % (GOLD, GOLD))))
    write(root, "stamp_claimed", svg(140, 140, (
        '<g transform="rotate(-14 70 70)">'
        '<circle cx="70" cy="70" r="56" fill="none" stroke="%s" stroke-width="9" opacity="0.9"/>'
        '<circle cx="70" cy="70" r="44" fill="%s" opacity="0.18"/>'
        '<path d="M42 72 L62 92 L100 48" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round" '
        'stroke-linejoin="round"/></g>' % (RED, RED, RED))))

    # The season's event point: a red lantern.
    write(root, "event_point", svg(128, 128, lantern(64, 62, 110, RED), lantern_defs(RED)))

    # The season banner: lanterns over a night town.
    body = ['<rect width="680" height="240" rx="28" fill="url(#sky)"/>']
    for _ in range(40):
        body.append('<circle cx="%d" cy="%d" r="%.1f" fill="#fff6d8" opacity="%.2f"/>'
                    % (rng.randint(10, 670), rng.randint(8, 150), rng.uniform(1, 2.6), rng.uniform(0.4, 0.9)))
    body.append('<circle cx="560" cy="62" r="34" fill="#fff3c0"/><circle cx="574" cy="54" r="30" fill="url(#sky)"/>')
    roofs = []
    x = 0
    while x < 680:
        w = rng.randint(60, 110)
        h = rng.randint(50, 100)
        roofs.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#1a1430" stroke="%s" stroke-width="4"/>'
                     '<path d="M%d %d L%d %d L%d %d Z" fill="#241a3e" stroke="%s" stroke-width="4" '
                     'stroke-linejoin="round"/>' % (x, 240 - h, w, h, OUT, x - 8, 240 - h, x + w // 2, 240 - h - 34,
                                                    x + w + 8, 240 - h, OUT))
        for k in range(rng.randint(1, 3)):
            roofs.append('<rect x="%d" y="%d" width="14" height="18" rx="3" fill="%s" opacity="0.85"/>'
                         % (x + 12 + k * 26, 250 - h + 14, GOLD))
        x += w + rng.randint(4, 18)
    body += roofs
    for cx, cy, s in ((90, 96, 66), (190, 58, 48), (300, 110, 58), (420, 70, 44), (640, 128, 54), (500, 150, 40)):
        body.append(lantern(cx, cy, s, RED if cx % 3 else "#ff8a2a"))
    body.append('<rect x="3" y="3" width="674" height="234" rx="26" fill="none" stroke="%s" stroke-width="6"/>' % OUT)
    write(root, "season_banner", svg(680, 240, "".join(body), grad("sky", NIGHT[0], NIGHT[1]) + lantern_defs(RED)))

    # The flying lanterns of the home screen: a small red one and a big golden one.
    write(root, "collectible", svg(140, 170, lantern(70, 80, 120, RED), lantern_defs(RED)))
    write(root, "collectible_big", svg(180, 210, lantern(90, 100, 160, "#ffb81a", gid="lg"),
                                       lantern_defs("#ffb81a", "lg")))

    # The pass tracks: the free badge, the golden badge, the padlock and the tick.
    write(root, "pass_free", svg(160, 160, (
        '<path d="M80 10 L140 36 V86 Q140 128 80 150 Q20 128 20 86 V36 Z" fill="url(#f)" stroke="%s" '
        'stroke-width="7" stroke-linejoin="round"/>%s' % (OUT, star(80, 80, 34, "#e8eef8"))),
        grad("f", "#7ab0e8", "#3a6aa8")))
    write(root, "pass_gold", svg(160, 160, (
        '<path d="M80 10 L140 36 V86 Q140 128 80 150 Q20 128 20 86 V36 Z" fill="url(#g)" stroke="%s" '
        'stroke-width="7" stroke-linejoin="round"/>%s'
        '<path d="M52 34 L64 20 L80 34 L96 20 L108 34 Z" fill="%s" stroke="%s" stroke-width="4" '
        'stroke-linejoin="round"/>' % (OUT, star(80, 86, 34, "#fff6c8"), "#ff8a2a", OUT)),
        grad("g", "#ffe27a", "#d89a1a")))
    write(root, "lock", svg(120, 140, (
        '<path d="M34 64 V44 Q34 16 60 16 Q86 16 86 44 V64" fill="none" stroke="%s" stroke-width="16"/>'
        '<path d="M34 64 V44 Q34 16 60 16 Q86 16 86 44 V64" fill="none" stroke="#b8c0cc" stroke-width="8"/>'
        '<rect x="18" y="60" width="84" height="66" rx="12" fill="url(#l)" stroke="%s" stroke-width="7"/>'
        '<circle cx="60" cy="88" r="9" fill="%s"/><rect x="56" y="90" width="8" height="20" rx="3" fill="%s"/>'
        % (OUT, OUT, OUT, OUT)), grad("l", "#ffd858", "#c98a1a")))
    write(root, "tick", svg(120, 120, (
        '<circle cx="60" cy="60" r="50" fill="url(#t)" stroke="%s" stroke-width="7"/>'
        '<path d="M34 62 L52 80 L88 40" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" '
        'stroke-linejoin="round"/>' % OUT), grad("t", "#7ad85a", "#2e9a3a")))

    # The home buttons: the daily events, the offline coins, the event quests.
    write(root, "event_flag", svg(128, 128, (
        '<rect x="22" y="10" width="10" height="110" rx="4" fill="#8a5a2a" stroke="%s" stroke-width="5"/>'
        '<path d="M32 16 Q70 4 108 20 Q92 40 108 60 Q70 48 32 62 Z" fill="url(#e)" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round"/>%s' % (OUT, OUT, star(68, 38, 14, GOLD, sw=3))), grad("e", "#ff7a5a", "#c8242c")))
    coins = "".join('<ellipse cx="%d" cy="%d" rx="18" ry="9" fill="%s" stroke="%s" stroke-width="4"/>'
                    % (x, y, GOLD, OUT) for x, y in ((34, 112), (96, 114), (64, 118)))
    write(root, "coin_sack", svg(128, 128, (
        '<path d="M40 30 Q64 44 88 30 L82 46 Q116 70 106 100 Q98 122 64 122 Q30 122 22 100 Q12 70 46 46 Z" '
        'fill="url(#s)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M44 46 Q64 54 84 46" fill="none" stroke="%s" stroke-width="5"/>'
        '<text x="64" y="98" font-family="sans-serif" font-weight="bold" font-size="34" text-anchor="middle" '
        'fill="%s" stroke="%s" stroke-width="2">$</text>%s' % (OUT, OUT, GOLD, OUT, coins)),
        grad("s", "#d8b070", "#9a6a30")))
    write(root, "quest_scroll", svg(128, 128, (
        '<rect x="26" y="20" width="76" height="88" rx="6" fill="url(#q)" stroke="%s" stroke-width="6"/>'
        '<rect x="16" y="12" width="96" height="18" rx="9" fill="#c98a4a" stroke="%s" stroke-width="5"/>'
        '<rect x="16" y="98" width="96" height="18" rx="9" fill="#c98a4a" stroke="%s" stroke-width="5"/>'
        '<path d="M40 48 h48 M40 64 h48 M40 80 h30" stroke="#8a6a3a" stroke-width="6" stroke-linecap="round"/>'
        % (OUT, OUT, OUT) + lantern(94, 84, 44, RED, glow=False)), grad("q", "#fff3d0", "#e8cf98") +
        lantern_defs(RED)))


if __name__ == "__main__":
    main()
