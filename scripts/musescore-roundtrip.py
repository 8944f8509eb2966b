#!/usr/bin/env python3
"""Reads our MusicXML export back with MuseScore 3 and compares it with ours.

For every SymbTr text score given (or every .txt in the directories given) it
imports the score, exports it as MusicXML twice (the default quarter-tone
<alter> for readers, and --exact-alter as the reference pitch), lets MuseScore
read the default export into its own format (`mscore3 -o back.mscx
ours.musicxml`) and write that as MusicXML (`mscore3 -o back.musicxml
back.mscx`), and compares note by note with the exact export:
- pitch step and octave (MuseScore's MusicXML);
- the direction of the alteration (raised, lowered, none) as MuseScore shows
  it: the note's own accidental, else the accidental an earlier note of the
  same step and octave set in the measure, else the note it is tied from,
  else the key signature's sign for that step. MuseScore's MusicXML <alter>
  alone is not the direction it shows: it gives only the twelve-tone
  spelling, so a note under a koma-flat key signature reads there as natural;
- the pitch MuseScore plays (its MIDI pitch plus its tuning in cents, from
  its own format) against the exact one: at most 50 cents apart;
- every key signature with all its entries, the lyric syllables and the
  number of measures.
It counts the warnings MuseScore gives while reading ours ("invalid alter",
unknown accidentals, failed guesses of microtonal accidentals). Messages of
MuseScore's own MusicXML writer (a sign of the key it has no <alter> for) are
listed apart: they are not about reading ours. Not part of the test suite: it
needs MuseScore.

usage: scripts/musescore-roundtrip.py [--cli PATH] [--keep DIR] FILE.txt|DIR ...
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
READING_WARNINGS = {"invalid alter": ("invalid alter",),
                    "unknown accidental": ("unknown accidental", "Guess for microtonal")}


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


def key_entries(key):
    """A <key> element as a list of (step, direction)."""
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


def keys_of(root):
    """Every key signature in order, each a list of (step, direction)."""
    return [key_entries(k) for k in root.iter("key")]


def shown_directions(root):
    """The direction of each pitched note as the page shows it: its own
    accidental, else its <alter> when the spelling itself is altered, else
    the note it is tied from, else an earlier accidental on the same step and
    octave in the measure, else the key signature's sign for the step."""
    out = []
    key = {}
    previous = None
    for measure in root.iter("measure"):
        in_measure = {}
        for element in measure:
            if element.tag == "attributes" and element.find("key") is not None:
                key = dict(key_entries(element.find("key")))
            if element.tag != "note" or element.find("pitch") is None:
                continue
            pitch = element.find("pitch")
            place = (pitch.findtext("step"), pitch.findtext("octave"))
            alter = float(pitch.findtext("alter") or 0)
            own = accidental_direction(element.findtext("accidental"))
            tied = any(t.get("type") == "stop" for t in element.findall("tie"))
            if own is not None:
                direction = own
            elif alter != 0:
                direction = sign(alter)
            elif tied and previous is not None:
                direction = previous
            elif place in in_measure:
                direction = in_measure[place]
            else:
                direction = key.get(place[0], 0)
            if own is not None:
                in_measure[place] = own
            out.append(direction)
            previous = direction
    return out


def played_of(mscx):
    """The pitch MuseScore plays for each note, in semitones (MIDI pitch plus
    its tuning in cents), from its own format."""
    return [int(n.findtext("pitch")) + float(n.findtext("tuning") or 0) / 100
            for n in mscx.iter("Note")]


def midi_of(step, octave, alter):
    return 12 * (octave + 1) + SEMITONES[step] + (alter or 0.0)


def lyrics_of(root):
    return [(l.findtext("text") or "") for l in root.iter("lyric")]


def measures_of(root):
    part = root.find("part")
    return len(part.findall("measure")) if part is not None else 0


def mscore(target, source):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run(["mscore3", "-o", target, source], env=env, capture_output=True,
                         text=True, timeout=300)
    return run.stdout + run.stderr


def compare(piece, cli, work):
    base = os.path.join(work, os.path.basename(piece)[:-4])
    ours, exact = base + ".ours.musicxml", base + ".exact.musicxml"
    back_mscx, back = base + ".back.mscx", base + ".back.musicxml"
    for target, extra in ((ours, []), (exact, ["--exact-alter"])):
        subprocess.run([cli, "convert", piece, target] + extra, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    reading = mscore(back_mscx, ours)
    writing = mscore(back, back_mscx)
    r = {k: sum(reading.count(w) for w in words) for k, words in READING_WARNINGS.items()}
    mine, theirs = ET.parse(exact).getroot(), ET.parse(back).getroot()
    a, b = notes_of(mine), notes_of(theirs)
    shown, played = shown_directions(theirs), played_of(ET.parse(back_mscx).getroot())
    r["notes"] = len(a)
    r["note count differs"] = int(not len(a) == len(b) == len(shown) == len(played))
    wrong_pitch = wrong_direction = far = unaltered = 0
    worst = 0.0
    for (s1, o1, al1, _), (s2, o2, _, _), d2, heard in zip(a, b, shown, played):
        if (s1, o1) != (s2, o2):
            wrong_pitch += 1
        exact_alter = al1 or 0.0
        if sign(exact_alter) != d2:
            wrong_direction += 1
        off = abs(heard - midi_of(s1, o1, exact_alter)) * 100
        worst = max(worst, off)
        if off > 50:
            far += 1
        if exact_alter != 0 and heard == midi_of(s1, o1, 0):
            unaltered += 1
    r["step or octave differs"] = wrong_pitch
    r["alteration direction differs"] = wrong_direction
    r["played more than 50 cents off"] = far
    k1, k2 = keys_of(mine), keys_of(theirs)
    r["key signatures"] = len(k1)
    r["key entries"] = sum(len(k) for k in k1)
    r["key differs"] = sum(x != y for x, y in zip(k1, k2)) + abs(len(k1) - len(k2))
    r["lyric differences"] = sum(x != y for x, y in zip(lyrics_of(mine), lyrics_of(theirs))) + \
        abs(len(lyrics_of(mine)) - len(lyrics_of(theirs)))
    r["measure count differs"] = int(measures_of(mine) != measures_of(theirs))
    # Facts, not differences: MuseScore's MusicXML writer has no <alter> for
    # some signs of a key, and plays signs finer than a quarter tone
    # unaltered.
    r["writer: sign without alter"] = writing.count("unsupported sym")
    r["altered notes played unaltered"] = unaltered
    r["worst cents off"] = worst
    return r


INFORMATION = ("notes", "key signatures", "key entries", "writer: sign without alter",
               "altered notes played unaltered", "worst cents off")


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
        bad = {k: v for k, v in r.items() if v and k not in INFORMATION}
        failed += bool(bad)
        print(f"{os.path.basename(piece)}: {r['notes']} notes, {r['key entries']} key entries"
              + ("" if not bad else "; " + ", ".join(f"{k} {v}" for k, v in bad.items())))
        for k, v in r.items():
            totals[k] = max(totals.get(k, 0), v) if k == "worst cents off" else \
                totals.get(k, 0) + v
    print(f"\n{len(pieces)} pieces, {failed} with differences")
    for k, v in totals.items():
        print(f"  {k}: {v:.1f}" if isinstance(v, float) else f"  {k}: {v}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
