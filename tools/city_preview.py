#!/usr/bin/env python3
"""A picture of the harbour city as port.json lays it out, for looking at the
city's art (a local tool: it needs ImageMagick, which neither the build nor
the tests use).

    tools/city_preview.py DATA_ASSETS OUT.png [port_bg|port_bg_flat]

Every house, decor piece (pdec_stalls cut as the scene cuts it), street tree,
lamp, the boat, the truck, the cars and walkers at their start and the people
at their posts are laid over the background, nearest last, by a rough depth
(the scene sorts by 4 px columns; this only approximates it). Images that are
not in the folder are left out.
"""
import json
import os
import subprocess
import sys

def main():
    d, out = sys.argv[1], sys.argv[2]
    bg = sys.argv[3] if len(sys.argv) > 3 else 'port_bg'
    j = json.load(open(os.path.join(d, 'port.json')))
    ox, oy = j['ox'], j['oy']

    def t2s(ti, tj):
        return (ox + 16 + (ti - tj) * 16, oy + (ti + tj) * 8)

    def size(f):
        w, h = subprocess.run(['identify', '-format', '%w %h', f], capture_output=True, text=True).stdout.split()
        return int(w), int(h)

    items = []   # (depth, file, x, y, crop)
    for name, x, y, ti0, ti1, tj0, tj1 in j['buildings']:
        items.append((t2s(ti1, tj1)[1], f'{d}/{name}.png', x, y, None))
    for name, x, y in j['decor']:
        f = f'{d}/{name}.png'
        if not os.path.exists(f):
            continue
        if name == 'pdec_stalls':
            for px, py, pw, ph in [(0, 0, 80, 62), (92, 50, 76, 68), (47, 113, 38, 36)]:
                items.append((y + py + ph - 4, f, x + px, y + py, f'{pw}x{ph}+{px}+{py}'))
        else:
            w, h = size(f)
            items.append((y + h - 3, f, x, y, None))
    for x, y, v in j['trees']:
        items.append((y, f'{d}/ptree_{v}.png', x - 20, y - 52, '40x56+0+0'))
    for x, y in j['lamps']:
        items.append((y, f'{d}/lamp.png', x - 7, y - 39, None))
    bx, by, bs = j['boat']
    if os.path.exists(f'{d}/port_boat.png'):
        w, h = size(f'{d}/port_boat.png')
        items.append((bs, f'{d}/port_boat.png', bx - w // 2, by - h // 2, None))
    tx, ty = j['truck']
    items.append((ty, f'{d}/truck.png', tx - 32, ty - 40, None))
    # cars and walkers where they start, the clerk, the keeper, the idlers and the player
    for ti, east, col, tj in [(2.0, True, 0, 6.85), (25.0, True, 2, 6.85), (14.0, False, 1, 6.15)]:
        x, y = t2s(ti, tj)
        fx = (col * 2 + (0 if east else 1)) * 56
        items.append((y + 10, f'{d}/car.png', round(x) - 28, round(y) - 28, f'56x40+{fx}+0'))
    for ti, tj, up, kind in [(22.0, 21.6, True, 3), (5.0, 22.3, False, 2), (30.0, 17.9, False, 4),
                             (12.0, 7.66, False, 2), (27.0, 5.36, True, 4), (22.0, 7.66, True, 3)]:
        x, y = t2s(ti, tj)
        items.append((y, f'{d}/npc_{kind}.png', round(x) - 8, round(y) - 18, f'16x20+{(8 if up else 2) * 16}+0'))
    people = [(j['clerk'], 'npc_1'), (t2s(27.2, 10.6), 'npc_5'), (t2s(33.6, 10.9), 'npc_4'), (t2s(24.4, 19.6), 'npc_2')]
    for (x, y), n in people:
        items.append((y, f'{d}/{n}.png', round(x) - 8, round(y) - 18, '16x20+0+0'))
    sx, sy = j['spawn']
    items.append((sy, f'{d}/player_unarmed.png', sx - 30, sy - 52, '64x64+0+0'))

    items.sort(key=lambda t: t[0])
    cmd = ['convert', f'{d}/{bg}.png']
    for _, f, x, y, crop in items:
        if not os.path.exists(f):
            continue
        cmd += ['(', f, '-crop', crop, '+repage', ')'] if crop else [f]
        cmd += ['-geometry', f'+{int(x)}+{int(y)}', '-composite']
    subprocess.run(cmd + [out], check=True)

if __name__ == '__main__':
    main()
