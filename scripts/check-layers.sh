#!/usr/bin/env bash
# Checks how the program's folders and files use each other, and prints, for
# each folder, the folders its sources include and its share of the lines.
# Fails when:
#   - an include runs upward: each folder may use only the folders before it
#     in the list below, from the ground floor up;
#   - files include each other in a circle, directly or through others (a
#     header and its source count as one: the class they define);
#   - a folder holds more than a quarter of the program's lines.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - core platform picture opengl session animation framerate quick kit windows dialogs app tools <<'PYTHON'
import os
import re
import sys

floors = sys.argv[1:]
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
files = {}
for folder in floors:
    for name in sorted(os.listdir(folder)):
        if name.endswith(('.h', '.cpp')):
            path = f'{folder}/{name}'
            with open(path, encoding='utf-8') as source:
                text = source.read()
            files[path] = (text.count('\n'), include.findall(text))

failed = False
total = sum(lines for lines, _ in files.values())
for level, folder in enumerate(floors):
    mine = {path: value for path, value in files.items() if path.startswith(folder + '/')}
    used = sorted({target.split('/')[0] for _, targets in mine.values() for target in targets if '/' in target})
    lines = sum(count for count, _ in mine.values())
    print(f'{folder}: {" ".join(used)} ({lines} lines, {100 * lines / total:.0f} %)')
    for other in used:
        if other != folder and other not in floors[:level]:
            print(f'  upward include: {folder} uses {other}')
            failed = True
    if 4 * lines > total:
        print(f'  {folder} holds more than a quarter of the program\'s {total} lines')
        failed = True

# Depth-first search over the classes' includes; a class met again while its
# own includes are being followed closes a circle.
def unit(path):
    return os.path.splitext(path)[0]
graph = {}
for path, (_, targets) in files.items():
    graph.setdefault(unit(path), set()).update(unit(target) for target in targets if target in files and unit(target) != unit(path))
graph = {name: sorted(targets) for name, targets in graph.items()}
state = {}
def visit(path, trail):
    global failed
    state[path] = 'open'
    for target in graph[path]:
        if state.get(target) == 'open':
            print('  circle: ' + ' -> '.join(trail[trail.index(target):] + [target]))
            failed = True
        elif target not in state:
            visit(target, trail + [target])
    state[path] = 'done'
for path in graph:
    if path not in state:
        visit(path, [path])

sys.exit(1 if failed else 0)
PYTHON
