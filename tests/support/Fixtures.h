// Small scores built in code, shared by the model tests.
#pragma once

#include <memory>
#include <string>

#include "model/CRuvenkDoc.h"
#include "model/Catalogue.h"
#include "model/sAyirgac.h"
#include "model/sHane.h"
#include "model/sNota.h"

// Joins lines with CR LF; the last line has none.
inline std::string CrLfLines(std::initializer_list<std::string> lines) {
    std::string out;
    bool first = true;
    for (auto& l : lines) {
        if (!first) out += "\r\n";
        first = false;
        out += l;
    }
    return out;
}

// A "Buselik " score in Arel-Ezgi: a Sofyan section marker, one quarter note
// on the middle line with an empty syllable, a single barline, one lyric line.
inline void BuildBuselikExample(CRuvenkDoc& doc) {
    doc.OnNewDocument();
    doc.InstallMakamKeySignature(22);  // "Buselik "
    doc.makamName = "Buselik ";
    doc.lyricLineCount = 1;
    doc.RecomputeSpareGap();
    auto marker = std::make_unique<sHane>();
    marker->SetMetre(4);
    marker->SetUnit(4);
    marker->SetUsulIndex(2);
    marker->usulName = "Sofyan";
    doc.InsertFigure(std::move(marker));
    doc.InsertFigure(std::make_unique<sNota>(10, 2));
    doc.InsertFigure(std::make_unique<sAyirgac>(BAR_SINGLE));
}

// The file of that score, byte for byte.
inline std::string BuselikExampleBytes() {
    return CrLfLines({"R21", "01T=", "000003", "<", "004", "04", "000", "02", "0", "\"\"",
                      "\"Sofyan\"", ">T4 /", "\\", "\"\"0", "\"\"0", "\"\"0", "\"Buselik \"0",
                      "\"\"0", "0240001-01-0228\\", "\"\"-/", "\\", "-00=...."});
}
