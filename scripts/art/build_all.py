#!/usr/bin/env python3
"""Rebuilds every drawn sprite and every laid-out room from the scripts of this folder.

  python3 scripts/art/build_all.py           runs each art and room script below, in order, on
                                             the tree (then scripts/export_art.sh rebuilds the
                                             PNG copies the rooms name for Tiled)
  python3 scripts/art/build_all.py --check   runs them on a copy in a temporary folder and
                                             answers 1, naming each file, where the copy and the
                                             tree differ

The check finds what a rebuild would change: a sprite, manifest entry or room edited by hand or
not rebuilt after its script changed, a sprite file no script writes any more, and a sprite file
written but named by no manifest entry (two scripts drawing one sprite: the one run last takes
the manifest). Sprites written by hand (no "Made by scripts/art/" line) are left as they are.
The PNG copies are checked against their sprites by the content tests.
"""
import filecmp
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))

# Every script that writes files, in the order they run. The sprite scripts merge their
# manifest entries in place, so their order only decides where new entries are appended;
# cutscene_rooms.py copies rooms.py's layouts and comes after it.
SCRIPTS = [
    'make_art.py', 'townsfolk_art.py', 'cutscene_art.py', 'story_art.py', 'hud_art.py', 'light_art.py',
    'farm_art.py', 'dungeon_art.py', 'prop_art.py', 'dungeon_player_art.py', 'enemy_art.py', 'boss_stamp_art.py',
    'exit_art.py', 'weapon_art.py', 'reward_art.py',
    'shop_art.py', 'oldshop_art.py', 'drink_art.py', 'settlement_art.py', 'plan_art.py',
    'layout_art.py', 'preparation_art.py', 'processing_art.py', 'trade_art.py', 'quest_art.py', 'opening_art.py', 'book_art.py', 'windows.py',
    'compliance_art.py', 'arcade_art.py', 'stamping_art.py',
    'fishing_art.py',
    'rooms.py', 'cutscene_rooms.py', 'dungeon_room.py', 'old_prefabs.py', 'office_prefabs.py', 'drink_rooms.py',
]

# What the scripts read and write, relative to the repository.
TREES = ['assets/sprites', 'rooms']
INPUTS = ['scripts/art', 'data']
MARK = 'Made by scripts/art/'


def unlisted_scripts():
    """Scripts of this folder that run on their own but are missing from SCRIPTS."""
    out = []
    for f in sorted(os.listdir(HERE)):
        if f.endswith('.py') and f != os.path.basename(__file__) and f not in SCRIPTS:
            if re.search(r"^if __name__ == '__main__':", open(os.path.join(HERE, f)).read(), re.M):
                out.append(f)
    return out


def run_all(root):
    """Runs every script of root/scripts/art; answers the failures' output."""
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE='1')
    for s in SCRIPTS:
        p = subprocess.run([sys.executable, os.path.join(root, 'scripts', 'art', s)], cwd=root, env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if p.returncode != 0:
            return f'{s} failed ({p.returncode}):\n{p.stdout}'
    return None


def made_by_script(path):
    """True for a .spr file whose header says a script wrote it."""
    if not path.endswith('.spr'):
        return False
    with open(path, encoding='utf-8') as f:
        for line in f:
            if not line.startswith('#'):
                return False
            if MARK in line:
                return True
    return False


def files_under(top):
    out = set()
    for d, dirs, files in os.walk(top):
        dirs[:] = [x for x in dirs if x != '__pycache__']
        out.update(os.path.relpath(os.path.join(d, f), top) for f in files)
    return out


def first_difference(a, b):
    la = open(a, encoding='utf-8', errors='replace').read().split('\n')
    lb = open(b, encoding='utf-8', errors='replace').read().split('\n')
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return f'line {i + 1}: tree {x[:100]!r}, scripts {y[:100]!r}'
    return f'the tree has {len(la)} lines, the scripts write {len(lb)}'


def check():
    problems = [f'scripts/art/{s} runs on its own but build_all.py does not run it' for s in unlisted_scripts()]
    with tempfile.TemporaryDirectory(prefix='fw-art-') as tmp:
        for rel in INPUTS + TREES:
            if os.path.isdir(os.path.join(ROOT, rel)):
                shutil.copytree(os.path.join(ROOT, rel), os.path.join(tmp, rel),
                                ignore=shutil.ignore_patterns('__pycache__'))
        # The scripts' own sprites go, so that one no script writes any more shows as missing.
        sprites = os.path.join(tmp, 'assets', 'sprites')
        for rel in files_under(sprites):
            if made_by_script(os.path.join(sprites, rel)):
                os.remove(os.path.join(sprites, rel))
        failure = run_all(tmp)
        if failure:
            print(failure)
            return 1
        for top in TREES:
            ours, theirs = os.path.join(ROOT, top), os.path.join(tmp, top)
            a, b = files_under(ours), files_under(theirs)
            for rel in sorted(a - b):
                problems.append(f'{top}/{rel}: no script writes it any more')
            for rel in sorted(b - a):
                problems.append(f'{top}/{rel}: the scripts write it but the tree has no such file')
            for rel in sorted(a & b):
                if not filecmp.cmp(os.path.join(ours, rel), os.path.join(theirs, rel), shallow=False):
                    problems.append(f'{top}/{rel} differs from what the scripts write ('
                                    + first_difference(os.path.join(ours, rel), os.path.join(theirs, rel)) + ')')
        manifest = json.load(open(os.path.join(sprites, 'manifest.json'), encoding='utf-8'))
        named = set()
        for e in manifest['sprites']:
            if 'spr' in e:
                named.add(e['spr'])
                if not os.path.exists(os.path.join(sprites, e['spr'])):
                    problems.append(f'manifest entry {e["name"]} names {e["spr"]}, which no script writes')
        for rel in sorted(files_under(sprites)):
            if rel.replace(os.sep, '/') not in named and made_by_script(os.path.join(sprites, rel)):
                problems.append(f'assets/sprites/{rel}: written by a script but no manifest entry names it '
                                '(does another script draw the same sprite?)')
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} difference(s): run python3 scripts/art/build_all.py and commit what it writes, '
              'or mend the script that wrote it')
        return 1
    print(f'{len(SCRIPTS)} art scripts rebuild the sprites, the manifest and the rooms exactly as committed')
    return 0


def main():
    if sys.argv[1:] == ['--check']:
        return check()
    if sys.argv[1:]:
        print(__doc__)
        return 2
    for s in unlisted_scripts():
        print(f'warning: scripts/art/{s} runs on its own but is not in build_all.py\'s list')
    failure = run_all(ROOT)
    if failure:
        print(failure)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
