#!/usr/bin/env python3
"""Writes a copy of a Falagard looknfeel file that keeps only the widget looks the game's scheme
can reach: the looks its window mappings name, the looks our own looknfeel files inherit, and
every look those draw sections from. The GUI library parses and copies every look of the files a
scheme names at start-up, so looks for widgets the game never makes cost memory and time.

usage: keep_mapped_looks.py <looknfeel in> <scheme> <output> [our looknfeel files...]
Exits with a message naming the look when a look the scheme needs is not in the input file."""

import re
import sys

LOOK = re.compile(r'[ \t]*<WidgetLook\s+name="([^"]+)"[^>]*>.*?</WidgetLook>[ \t]*\n?', re.S)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    source, scheme, output, ours = argv[1], argv[2], argv[3], argv[4:]
    text = open(source, encoding="utf-8").read()
    bodies = {m.group(1): m.group(0) for m in LOOK.finditer(text)}
    wanted = set(re.findall(r'lookNFeel="([^"]+)"', open(scheme, encoding="utf-8").read()))
    for path in ours:
        body = open(path, encoding="utf-8").read()
        defined = set(re.findall(r'<WidgetLook\s+name="([^"]+)"', body))
        wanted |= set(re.findall(r'inherits="([^"]+)"', body))
        wanted -= defined
    # Looks reach other looks by inheritance and by sections drawn from them.
    pending = list(wanted)
    while pending:
        name = pending.pop()
        if name not in bodies:
            sys.exit(f"keep_mapped_looks: the look {name} is not in {source}")
        for used in re.findall(r'(?:inherits|look)="([^"]+)"', bodies[name]):
            if used not in wanted:
                wanted.add(used)
                pending.append(used)
    kept = LOOK.sub(lambda m: m.group(0) if m.group(1) in wanted else "", text)
    with open(output, "w", encoding="utf-8") as out:
        out.write(kept)


if __name__ == "__main__":
    main(sys.argv)
