#!/usr/bin/env python3
"""Reads our MusicXML export back with MuseScore 3 and compares it with ours.

For every SymbTr text score given (or every .txt in the directories given) it
imports the score, exports it as MusicXML twice (the default quarter-tone
<alter> for readers, and --exact-alter as the reference pitch), converts the
default export with `mscore3 -o back.musicxml ours.musicxml`, and compares
note by note: pitch step, octave and direction of the alteration (raised,
lowered, none), the pitch MuseScore plays against the exact one (at most
50 cents apart), the key signature with all its entries, the lyric syllables
and the number of measures. It counts MuseScore's "invalid alter" and
unknown-accidental warnings. Not part of the test suite: it needs MuseScore.

usage: scripts/musescore-roundtrip.py [--cli PATH] [--keep DIR] FILE.txt|DIR ...
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

DIRECTIONS = {1: "raised", -1: "lowered", 0: "none"}


def sign(x):
    return (x > 0) - (x < 0)


def accidental_direction(name):
    if not name:
        return None
    if "natural" in name:
        return 0
    if "flat" in name:
        return -1
    if "sharp" in name:
        return 1
    return None


def notes_of(root):
    """Pitched notes in order: (step, octave, alter or None, accidental or None)."""
    out = []
    for note in root.iter("note"):
        pitch = note.find("pitch")
        if pitch is None:
            continue
        alter = pitch.findtext("alter")
        out.append((pitch.findtext("step"), int(pitch.findtext("octave")),
                    float(alter) if alter is not None else None, note.findtext("accidental")))
    return out


def key_of(root):
    """The first key signature: a list of (step, direction)."""
    key = root.find(".//attributes/key")
    if key is None:
        return []
    fifths = key.findtext("fifths")
    if fifths is not None and int(fifths) != 0:
        n = int(fifths)
        order = "FCGDAEB" if n > 0 else "BEADGCF"
        return [(s, sign(n)) for s in order[:abs(n)]]
    entries = []
    steps = key.findall("key-step")
    alters = key.findall("key-alter")
    accs = key.findall("key-accidental")
    for i, step in enumerate(steps):
        alter = float(alters[i].text) if i < len(alters) else 0.0
        acc = accs[i].text if i < len(accs) else None
        direction = sign(alter) if alter != 0 else accidental_direction(acc) or 0
        entries.append((step.text, direction))
    return entries


def lyrics_of(root):
    return [(l.findtext("text") or "") for l in root.iter("lyric")]


def measures_of(root):
    part = root.find("part")
    return len(part.findall("measure")) if part is not None else 0


def compare(piece, cli, work):
    base = os.path.join(work, os.path.basename(piece)[:-4])
    ours, exact, back = base + ".ours.musicxml", base + ".exact.musicxml", base + ".back.musicxml"
    for target, extra in ((ours, []), (exact, ["--exact-alter"])):
        subprocess.run([cli, "convert", piece, target] + extra, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run(["mscore3", "-o", back, ours], env=env, capture_output=True, text=True,
                         timeout=300)
    log = run.stdout + run.stderr
    r = {"invalid alter": log.count("invalid alter"),
         "unknown accidental": sum(log.count(w) for w in
                                   ("unknown accidental", "unsupported sym", "Guess for microtonal"))}
    mine, theirs = ET.parse(exact).getroot(), ET.parse(back).getroot()
    a, b = notes_of(mine), notes_of(theirs)
    r["notes"] = len(a)
    r["note count differs"] = int(len(a) != len(b))
    wrong_pitch = wrong_direction = far = 0
    for (s1, o1, al1, _), (s2, o2, al2, acc2) in zip(a, b):
        if (s1, o1) != (s2, o2):
            wrong_pitch += 1
        exact_alter = al1 or 0.0
        d2 = sign(al2) if al2 else accidental_direction(acc2) or 0
        if sign(exact_alter) != d2:
            wrong_direction += 1
        if abs((al2 or 0.0) - exact_alter) * 100 > 50:
            far += 1
    r["step or octave differs"] = wrong_pitch
    r["alteration direction differs"] = wrong_direction
    r["played more than 50 cents off"] = far
    k1, k2 = key_of(mine), key_of(theirs)
    r["key entries"] = len(k1)
    r["key differs"] = int(k1 != k2)
    r["lyric differences"] = sum(x != y for x, y in zip(lyrics_of(mine), lyrics_of(theirs))) + \
        abs(len(lyrics_of(mine)) - len(lyrics_of(theirs)))
    r["measure count differs"] = int(measures_of(mine) != measures_of(theirs))
    return r


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "debug", "src", "cli",
                                                      "ruvenk-cli"))
    parser.add_argument("--keep", help="keep the MusicXML files in this directory")
    parser.add_argument("inputs", nargs="+")
    args = parser.parse_args()
    pieces = []
    for i in args.inputs:
        pieces += sorted(glob.glob(os.path.join(i, "*.txt"))) if os.path.isdir(i) else [i]
    work = args.keep or tempfile.mkdtemp(prefix="roundtrip-")
    os.makedirs(work, exist_ok=True)
    totals = {}
    failed = 0
    for piece in pieces:
        r = compare(piece, args.cli, work)
        bad = {k: v for k, v in r.items() if v and k not in ("notes", "key entries")}
        failed += bool(bad)
        print(f"{os.path.basename(piece)}: {r['notes']} notes, {r['key entries']} key entries"
              + ("" if not bad else "; " + ", ".join(f"{k} {v}" for k, v in bad.items())))
        for k, v in r.items():
            totals[k] = totals.get(k, 0) + v
    print(f"\n{len(pieces)} pieces, {failed} with differences")
    for k, v in totals.items():
        print(f"  {k}: {v}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
