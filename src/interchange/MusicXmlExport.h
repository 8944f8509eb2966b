// Exporting a score as MusicXML 4.0 (partwise, one part, one instrument), in
// notation that plays as ours does: every note's alteration as an <alter> in
// semitones from its koma value (1 koma = 1200/53 cents), by default the
// nearest quarter tone (what most readers take) and on request the exact
// decimal, each accidental and key-signature sign by MusicXML's name for it
// and its SMuFL glyph name in the score's current system, system breaks where
// our staves break,
// durations with dots and triplets, ties, slurs, grace notes, barlines and
// repeats (in an usul of more than 15 beats a measure is the whole cycle, with
// its sub-measure lines inside), voltas as endings, segno and coda, hairpins,
// section markers as time signature, metronome and words, staff remarks, up
// to five lyric lines, and the title block as work, creators and credits.
#pragma once

#include <string>

class CRuvenkDoc;

struct MusicXmlOptions {
    bool exactAlter = false;  // <alter> as the exact decimal, not the nearest quarter tone
};

// The MusicXML text of the score.
std::string MusicXmlText(const CRuvenkDoc& doc, const MusicXmlOptions& options = {});

// Writes the MusicXML file; false with a message in `error` when it cannot.
bool ExportMusicXml(const CRuvenkDoc& doc, const std::string& path, std::string& error,
                    const MusicXmlOptions& options = {});
