"""A tiny pixel canvas that writes the engine's text sprites (.spr).

Pixels hold palette keys (assets/sprites/palette.txt); '.' is transparent. The town's
art is drawn by the painters in town_art.py on these canvases, so the .spr files they
write stay the readable sources the game loads, and this code is how they were made.
"""
import json
import os
import random


class Canvas:
    def __init__(self, w, h, fill='.'):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, k):
        if 0 <= x < self.w and 0 <= y < self.h and k:
            self.px[y][x] = k

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else '.'

    def rect(self, x, y, w, h, k):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.set(i, j, k)

    def frame(self, x, y, w, h, k):
        for i in range(x, x + w):
            self.set(i, y, k)
            self.set(i, y + h - 1, k)
        for j in range(y, y + h):
            self.set(x, j, k)
            self.set(x + w - 1, j, k)

    def hline(self, x0, x1, y, k):
        for i in range(x0, x1 + 1):
            self.set(i, y, k)

    def vline(self, x, y0, y1, k):
        for j in range(y0, y1 + 1):
            self.set(x, j, k)

    def disc(self, cx, cy, r, k):
        for j in range(int(cy - r) - 1, int(cy + r) + 2):
            for i in range(int(cx - r) - 1, int(cx + r) + 2):
                if (i + 0.5 - cx) ** 2 + (j + 0.5 - cy) ** 2 <= r * r:
                    self.set(i, j, k)

    def speckle(self, x, y, w, h, keys, n, seed):
        rnd = random.Random(seed)
        for _ in range(n):
            self.set(x + rnd.randrange(w), y + rnd.randrange(h), rnd.choice(keys))

    def paste(self, other, dx, dy, flip=False):
        for j in range(other.h):
            for i in range(other.w):
                k = other.px[j][other.w - 1 - i if flip else i]
                if k != '.':
                    self.set(dx + i, dy + j, k)

    def outline(self, k='k'):
        """Rings every solid shape with a one-pixel outline of key k."""
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] == '.' and any(self.get(x + dx, y + dy) not in '.'
                                                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    add.append((x, y))
        for x, y in add:
            self.px[y][x] = k

    def rows(self):
        return [''.join(r) for r in self.px]


def write_spr(path, comment, frames, colours=()):
    """frames: canvases of one size, written as `frame` blocks in order."""
    w, h = frames[0].w, frames[0].h
    out = [f'# {line}' for line in comment.split('\n')]
    out.append(f'size {w} {h}')
    for key, rgb in colours:
        out.append(f'colour {key} {rgb}')
    for f in frames:
        assert (f.w, f.h) == (w, h)
        out.append('frame')
        out.extend(f.rows())
    with open(path, 'w') as fh:
        fh.write('\n'.join(out) + '\n')


def merge_manifest(sprites_dir, made):
    """Puts the entries of `made` (sprite name -> entry) into sprites_dir/manifest.json: each
    replaces the entry of its name in place (sprite indexes keep their order), the new ones go
    at the end, and every other entry stays as it is."""
    path = os.path.join(sprites_dir, 'manifest.json')
    man = json.load(open(path))
    kept = [made.pop(s['name'], s) for s in man['sprites']]
    kept.extend(made.values())
    lines = [json.dumps(e, ensure_ascii=False) for e in kept]
    text = '{\n  "palette": %s,\n  "sprites": [\n    ' % json.dumps(man['palette'])
    text += ',\n    '.join(lines) + '\n  ]\n}\n'
    open(path, 'w').write(text)


def write_sprite_set(sprites_dir, folder, entries, script, colours=()):
    """Writes each (name, file, comment, make, manifest fields) entry to sprites_dir/folder/file and
    puts it in sprites_dir/manifest.json through merge_manifest: an entry of the same name is
    replaced where it stands, a new one goes at the end, so rerunning a script never moves the
    sprites of the others."""
    out = os.path.join(sprites_dir, *folder.split('/'))
    os.makedirs(out, exist_ok=True)
    made = {}
    for name, fname, comment, make, extra in entries:
        write_spr(os.path.join(out, fname), comment + '\nMade by scripts/art/%s.' % script, make(), colours)
        e = {'name': name, 'spr': folder + '/' + fname}
        e.update(extra)
        made[name] = e
    merge_manifest(sprites_dir, made)
