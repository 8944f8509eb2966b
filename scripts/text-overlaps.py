#!/usr/bin/env python3
"""Finds printed texts of imported pieces that overlap other ink.

For every SymbTr text score given (or every .txt in the directories given) it
imports the score, traces every printed page (`ruvenk-cli trace --print-width
W --page N`) and checks each text drawn by a staff remark or a section marker
against every other text (a word space apart at least), glyph, beam, stem,
ledger line and arc of the page.
Text widths are measured with ImageMagick in the font the face resolves to
(fc-match), so a box may be off by a pixel or two. Not part of the test suite:
it needs ImageMagick and fontconfig.

usage: scripts/text-overlaps.py [--cli PATH] [--print-width W] FILE.txt|DIR ...
"""
import argparse
import functools
import glob
import os
import re
import shlex
import subprocess
import sys
import tempfile

KAYIT, HANE = 85, 80
CHECKED = {KAYIT: "remark", HANE: "section marker"}


@functools.lru_cache(maxsize=None)
def font_file(face, weight, italic):
    pattern = (face or "sans") + (":bold" if weight >= 600 else "") + (":italic" if italic else "")
    out = subprocess.run(["fc-match", pattern, "file"], capture_output=True, text=True).stdout
    return out.split("=", 1)[1].strip()


@functools.lru_cache(maxsize=None)
def text_width(face, height, weight, italic, text):
    out = subprocess.run(["convert", "-font", font_file(face, weight, italic), "-pointsize",
                          str(height), "label:" + text, "-trim", "-format", "%w", "info:"],
                         capture_output=True, text=True).stdout
    return int(out or 0)


def boxes_of(trace):
    """(figure index, kind, what, box) for every inked call of a trace."""
    figure, kind = -1, -1
    face, height, weight, italic = "", 0, 400, False
    out = []
    for line in trace.splitlines():
        words = shlex.split(line)
        op, args = words[0], words[1:]
        if op == "figure":
            figure, kind = int(args[0]), int(args[1])
        elif op == "font":
            face, height, weight, italic = args[0], int(args[1]), int(args[2]), args[3] != "0"
        elif op == "text":
            x, y, text = int(args[0]), int(args[1]), args[2]
            if not text.strip():
                continue
            w = text_width(face, max(height, 8), weight, italic, text)
            # The ink of a line of text: below the top by a fifth of the
            # height (the room over the capitals) to the baseline.
            out.append((figure, kind, "text " + repr(text),
                        (x, y + height // 5, x + w, y + height * 9 // 10)))
        elif op == "bitmap":
            x, y, w, h = map(int, args[1:5])
            out.append((figure, kind, "glyph " + args[0], (x, y, x + w, y + h)))
        elif op == "line":
            x1, y1, x2, y2 = map(int, args)
            if abs(x2 - x1) > 100 and y1 == y2:
                continue  # a staff line: texts above and below the staff never reach it
            out.append((figure, kind, "line", (min(x1, x2), min(y1, y2), max(x1, x2) + 1,
                                               max(y1, y2) + 1)))
        elif op == "polygon":
            xs, ys = list(map(int, args[1::2])), list(map(int, args[2::2]))
            out.append((figure, kind, "polygon", (min(xs), min(ys), max(xs), max(ys))))
        elif op == "arc":
            x1, y1, x2, y2 = map(int, args[4:8])
            l, t, r, b = map(int, args[0:4])
            # The crest lies between the ends, at most the sagitta away.
            sag = (r - l) / 2 - ((r - l) ** 2 / 4 - (x2 - x1) ** 2 / 4) ** 0.5 \
                if (r - l) >= abs(x2 - x1) else 0
            top = min(y1, y2) - sag if (t + b) / 2 > y1 else min(y1, y2)
            bottom = max(y1, y2) + sag if (t + b) / 2 < y1 else max(y1, y2)
            out.append((figure, kind, "arc", (min(x1, x2), int(top), max(x1, x2), int(bottom))))
    return out


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check(piece, cli, width, work):
    rvk = os.path.join(work, "piece.rvk")
    subprocess.run([cli, "convert", piece, rvk], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    found = []
    page = 1
    while True:
        run = subprocess.run([cli, "trace", rvk, "--print-width", str(width), "--page", str(page)],
                             capture_output=True, text=True)
        if run.returncode != 0 or not run.stdout:
            break
        boxes = boxes_of(run.stdout)
        for i, (fa, ka, wa, ba) in enumerate(boxes):
            if ka not in CHECKED or not wa.startswith("text"):
                continue
            # Two texts need a word space between them to read as two.
            space = (ba[3] - ba[1]) // 3
            spaced = (ba[0] - space, ba[1], ba[2] + space, ba[3])
            for fb, kb, wb, bb in boxes:
                if fb != fa and overlaps(spaced if wb.startswith("text") else ba, bb):
                    found.append(f"page {page}: {CHECKED[ka]} {fa} {wa} over figure {fb} {wb}")
        page += 1
    return page - 1, found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "debug", "src", "cli",
                                                      "ruvenk-cli"))
    parser.add_argument("--print-width", type=int, default=2000)
    parser.add_argument("inputs", nargs="+")
    args = parser.parse_args()
    pieces = []
    for i in args.inputs:
        pieces += sorted(glob.glob(os.path.join(i, "*.txt"))) if os.path.isdir(i) else [i]
    total = 0
    with tempfile.TemporaryDirectory() as work:
        for piece in pieces:
            pages, found = check(piece, args.cli, args.print_width, work)
            total += len(found)
            print(f"{os.path.basename(piece)}: {pages} pages, {len(found)} overlaps")
            for f in found:
                print("  " + f)
    print(f"\n{len(pieces)} pieces, {total} overlaps")
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
