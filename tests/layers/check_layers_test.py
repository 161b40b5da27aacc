#!/usr/bin/env python3
"""The layer check on small trees: a clean tree passes, and each kind of fault planted in it is found."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TABLE = """# Layers

| folder | may use | why |
|---|---|---|
| `engine/core` | — | bottom |
| `engine/scene` | `engine/core` | nodes log |
| `shell` | `engine/core`, `engine/scene`, `text` | screens |
| `text` | `engine/core`, `shell` | labels ask the shell |
| `story` | `engine/`, `shell`, `text` | episodes on screens |

| two-way | why |
|---|---|
| `shell`, `text` | they call each other |
"""

# A layered tree: scene over core, the two game folders that may cross both ways, and a game folder
# above them that may use the whole engine (`engine/`).
CLEAN = {
    'LAYERS.md': TABLE,
    'engine/core/README.md': 'The bottom. May use: nothing of the engine.\n',
    'engine/core/Log.h': '#pragma once\n#include <string>\n',
    'engine/core/Log.cpp': '#include "engine/core/Log.h"\n',
    'engine/scene/README.md': 'Nodes.\n\nMay use: `core` (Log). Works: all.\n',
    'engine/scene/Node.h': '#pragma once\n#include "engine/core/Log.h"\n',
    'engine/scene/Node.cpp': '#include "engine/scene/Node.h"\n#include "Node.h"\n',
    'shell/README.md': 'May use: `engine/core`, `engine/scene`, `text`.\n',
    'shell/Screen.h': '#pragma once\n#include "engine/scene/Node.h"\n',
    'shell/Screen.cpp': '#include "shell/Screen.h"\n#include "text/Label.h"\n',
    'text/README.md': 'May use: `engine/core`, `shell` (screens).\n',
    'text/Label.h': '#pragma once\n#include "engine/core/Log.h"\n',
    'text/Label.cpp': '#include "text/Label.h"\n#include "shell/Screen.h"\n',
    'story/README.md': 'Episodes. May use: `engine/`, `shell/`, `text/`.\n',
    'story/Episode.h': '#pragma once\n#include "engine/scene/Node.h"\n#include "shell/Screen.h"\n',
    'story/Episode.cpp': '#include "story/Episode.h"\n#include "engine/core/Log.h"\n#include "text/Label.h"\n',
}

# Each planted fault: the files it changes and words of the fault it must give.
FAULTS = [
    ('a crossing the table does not allow',
     {'engine/core/Log.cpp': '#include "engine/core/Log.h"\n#include "engine/scene/Node.h"\n'},
     'engine/core/Log.cpp:2: engine/core may not use engine/scene'),
    ('an include of a folder outside the table',
     {'engine/scene/Node.cpp': '#include "app/Root.h"\n', 'app/Root.h': '#pragma once\n'},
     'engine/scene/Node.cpp:1: includes app/Root.h, which is in no folder'),
    ('a game folder that reaches up to one above it',
     {'shell/Screen.cpp': '#include "shell/Screen.h"\n#include "text/Label.h"\n#include "story/Episode.h"\n'},
     'shell/Screen.cpp:3: shell may not use story'),
    ('a row that closes a cycle through a two-way pair, which counts as one folder',
     {'LAYERS.md': TABLE.replace('| `engine/core`, `shell` |', '| `engine/core`, `shell`, `story` |'),
      'text/README.md': 'May use: `engine/core`, `shell`, `story`.\n'},
     'cycle: shell -> story -> shell'),
    ('a table that lets engine folders use each other',
     {'LAYERS.md': TABLE.replace('| `engine/core` | — |', '| `engine/core` | `engine/scene` |'),
      'engine/core/README.md': 'May use: `scene`.\n'},
     'cycle: engine/core -> engine/scene -> engine/core'),
    ('a two-way pair naming an engine folder',
     {'LAYERS.md': TABLE + '| `engine/scene`, `shell` | no |\n'},
     'engine/scene and shell may not cross both ways'),
    ('a two-way pair one row does not allow',
     {'LAYERS.md': TABLE.replace('| `engine/core`, `shell` |', '| `engine/core` |'),
      'text/README.md': 'May use: `engine/core`.\n'},
     'the two-way crossing shell / text needs each row to allow the other'),
    ('headers that include each other',
     {'text/Label.h': '#pragma once\n#include "text/Glyph.h"\n', 'text/Glyph.h': '#pragma once\n#include "text/Label.h"\n'},
     'headers include each other in a cycle: text/Glyph.h -> text/Label.h -> text/Glyph.h'),
    ('headers of a two-way pair that include each other',
     {'text/Label.h': '#pragma once\n#include "shell/Screen.h"\n',
      'shell/Screen.h': '#pragma once\n#include "text/Label.h"\n'},
     'headers include each other in a cycle: shell/Screen.h -> text/Label.h -> shell/Screen.h'),
    ('a README that names a folder its row does not',
     {'engine/scene/README.md': 'May use: `core`, `shell`.\n'},
     'engine/scene/README.md: "May use:" disagrees with LAYERS.md (names shell more, nothing less)'),
    ('a README that leaves out a folder of its row',
     {'shell/README.md': 'May use: `engine/core`,\n`text`.\n'},
     'shell/README.md: "May use:" disagrees with LAYERS.md (names nothing more, engine/scene less)'),
    ('a README that names one engine folder for the whole engine',
     {'story/README.md': 'May use: `engine/core`, `shell/`, `text/`.\n'},
     'story/README.md: "May use:" disagrees with LAYERS.md (names nothing more, engine/scene less)'),
    ('a README without a "May use:" line',
     {'text/README.md': 'Labels.\n'},
     'text/README.md: no "May use:" line'),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)


class LayerCheck(unittest.TestCase):
    def faults_of(self, files):
        with tempfile.TemporaryDirectory(prefix=f'LayerCheck-{os.getpid()}-') as root:
            write_tree(root, files)
            return check_layers.check(root)

    def test_clean_tree_passes(self):
        self.assertEqual(self.faults_of(CLEAN), [])

    def test_each_planted_fault_is_found(self):
        for name, change, expected in FAULTS:
            with self.subTest(name):
                faults = self.faults_of({**CLEAN, **change})
                self.assertTrue(any(expected in f for f in faults), f'{expected!r} not in {faults}')

    def test_the_script_fails_on_a_fault_and_passes_without(self):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layers.py')
        for files, code in ((CLEAN, 0), ({**CLEAN, **FAULTS[0][1]}, 1)):
            with tempfile.TemporaryDirectory(prefix=f'LayerCheck-{os.getpid()}-') as root:
                write_tree(root, files)
                run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
                self.assertEqual(run.returncode, code, run.stdout)


if __name__ == '__main__':
    unittest.main()
