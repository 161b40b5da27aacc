#!/usr/bin/env python3
"""Checks the includes of the project against its table of layers (LAYERS.md at the root).

Every `#include "..."` of every source file in a folder of the table is read. The check fails when
- a file includes a file of another folder that its row does not allow ("may use"), or one that lies
  in no folder of the table;
- the table itself lets folders form a cycle (a pair listed under "Two-way crossings" counts as one
  folder; an engine folder may be in no such pair);
- headers include each other in a cycle (whatever their folders);
- a folder's README.md does not say, on its "May use:" line, the same folders of its part of the table
  as the table does.
A name that ends in "/" and has no row of its own (`engine/`) stands for every folder of the table under it.
Usage: check_layers.py ROOT. Prints one line per fault and exits 1 if there is any.
"""
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
FOLDER = re.compile(r'`([^`]+)`')


def table_rows(text):
    """The rows of every Markdown table, each as (header cells, row cells)."""
    header = None
    for line in text.splitlines():
        line = line.strip()
        if not line.startswith('|'):
            header = None
            continue
        cells = [c.strip() for c in line.strip('|').split('|')]
        if header is None:
            header = [c.lower() for c in cells]
        elif not all(set(c) <= set('-: ') for c in cells):
            yield header, cells


def read_table(root):
    """Folders with the folders they may use, and the two-way pairs, from LAYERS.md."""
    layers, pairs, faults = {}, [], []
    with open(os.path.join(root, 'LAYERS.md'), encoding='utf-8') as f:
        text = f.read()
    for header, cells in table_rows(text):
        if header[0] == 'folder' and len(cells) >= 2:
            names = FOLDER.findall(cells[0])
            if len(names) != 1:
                faults.append(f'LAYERS.md: a row names no single folder: {cells[0]}')
                continue
            layers[names[0]] = FOLDER.findall(cells[1])
        elif header[0] == 'two-way' and len(cells) >= 2:
            names = FOLDER.findall(cells[0])
            if len(names) != 2:
                faults.append(f'LAYERS.md: a two-way crossing names {len(names)} folders, not two: {cells[0]}')
                continue
            pairs.append(tuple(names))
    layers = {folder: set(expanded(uses, layers)) for folder, uses in layers.items()}
    for folder, uses in layers.items():
        for used in sorted(uses - set(layers)):
            faults.append(f'LAYERS.md: {folder} may use {used}, which has no row')
    for a, b in pairs:
        if a.startswith('engine/') or b.startswith('engine/'):
            faults.append(f'LAYERS.md: {a} and {b} may not cross both ways: the engine is layered strictly')
        elif b not in layers.get(a, ()) or a not in layers.get(b, ()):
            faults.append(f'LAYERS.md: the two-way crossing {a} / {b} needs each row to allow the other')
    return layers, pairs, faults


def stands_for_many(name, layers):
    """Whether a name ends in "/", is no folder of the table itself and holds folders of it (`engine/`)."""
    return name.endswith('/') and name.rstrip('/') not in layers and any(f.startswith(name) for f in layers)


def expanded(names, layers):
    """The names, each one that ends in "/" and has no row replaced by every folder of the table under it."""
    for name in names:
        under = [f for f in layers if f.startswith(name)] if stands_for_many(name, layers) else []
        yield from under or [name]


def folder_of(path, layers):
    """The folder of the table a relative path lies in (the longest that holds it), or None."""
    best = None
    for folder in layers:
        if (path == folder or path.startswith(folder + '/')) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def find_cycle(graph):
    """One cycle of a directed graph (a list of nodes, the first repeated at the end), or None."""
    colour = {}
    for start in sorted(graph):
        if start in colour:
            continue
        stack = [(start, iter(sorted(graph.get(start, ()))))]
        path = [start]
        colour[start] = 'open'
        while stack:
            node, children = stack[-1]
            child = next(children, None)
            if child is None:
                colour[node] = 'done'
                stack.pop()
                path.pop()
            elif colour.get(child) == 'open':
                return path[path.index(child):] + [child]
            elif child not in colour:
                colour[child] = 'open'
                path.append(child)
                stack.append((child, iter(sorted(graph.get(child, ())))))
    return None


def read_includes(root, layers):
    """(including file, line, included file) for every quoted include that names a file of the root."""
    found = []
    for folder in sorted(layers):
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                source = os.path.relpath(path, root)
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        for base in (root, directory):
                            target = os.path.normpath(os.path.join(base, m.group(1)))
                            if os.path.isfile(target):
                                found.append((source, number, os.path.relpath(target, root)))
                                break
    return found


def readme_uses(root, folder, layers):
    """The folders of the table that the README's "May use:" names, or None when it has no such line.
    Names are taken relative to the folder's parent too: `core` in engine/ui's README is engine/core."""
    path = os.path.join(root, folder, 'README.md')
    if not os.path.isfile(path):
        return None
    with open(path, encoding='utf-8') as f:
        text = f.read()
    at = text.find('May use:')
    if at < 0:
        return None
    part = text[at + len('May use:'):].split('\n\n')[0]
    part = re.split(r'\b(?:Works|Not yet):', part)[0]
    parent = os.path.dirname(folder)
    named = set()
    for name in FOLDER.findall(part):
        if stands_for_many(name, layers):
            named.update(f for f in expanded([name], layers) if f != folder)
            continue
        for candidate in (name, os.path.join(parent, name) if parent else name):
            owner = folder_of(candidate, layers)
            if owner and owner != folder and (candidate == owner or candidate.startswith(owner + '/')):
                named.add(owner)
                break
    return named


def check(root):
    layers, pairs, faults = read_table(root)
    # The table's own graph, with every two-way pair taken as one folder, must be free of cycles.
    merged = {f: f for f in layers}
    for a, b in pairs:
        if a in merged and b in merged:
            for f, m in merged.items():
                if m == merged[b]:
                    merged[f] = merged[a]
    allowed = {}
    for folder, uses in layers.items():
        for used in uses:
            if used in merged and merged[used] != merged[folder]:
                allowed.setdefault(merged[folder], set()).add(merged[used])
    cycle = find_cycle(allowed)
    if cycle:
        faults.append('LAYERS.md: the table lets folders include each other in a cycle: ' + ' -> '.join(cycle))

    headers = {}
    for source, number, target in read_includes(root, layers):
        here, there = folder_of(source, layers), folder_of(target, layers)
        if source.endswith(('.h', '.hpp', '.inl')):
            headers.setdefault(source, set()).add(target)
        if there is None:
            faults.append(f'{source}:{number}: includes {target}, which is in no folder of LAYERS.md')
        elif there != here and there not in layers[here]:
            faults.append(f'{source}:{number}: {here} may not use {there} (includes {target}); see LAYERS.md')
    cycle = find_cycle(headers)
    if cycle:
        faults.append('headers include each other in a cycle: ' + ' -> '.join(cycle))

    for folder in sorted(layers):
        told = readme_uses(root, folder, layers)
        if told is None:
            faults.append(f'{folder}/README.md: no "May use:" line')
        elif told != layers[folder]:
            more = ', '.join(sorted(told - layers[folder])) or 'nothing'
            less = ', '.join(sorted(layers[folder] - told)) or 'nothing'
            faults.append(f'{folder}/README.md: "May use:" disagrees with LAYERS.md (names {more} more, {less} less)')
    return faults


def main():
    if len(sys.argv) != 2:
        print('usage: check_layers.py ROOT', file=sys.stderr)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
