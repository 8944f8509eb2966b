// Builds small scores from a compact text, one token per figure:
//   N<pos>/<value>[a<articulation>]  note      R<value>      rest
//   A<code>    accidental               .             dot
//   B<subtype> barline                  T<subtype>    tie/slur mark
//   V[<text>]  volta start (V alone: end)   H<metre>/<unit>  section marker
//   K<text>    staff remark above       S<subtype>    segno/coda
//   C<subtype> hairpin mark
// A count prefix repeats a token: "28*N10/2".
#pragma once

#include <sstream>
#include <string>

#include "model/CRuvenkDoc.h"
#include "model/sAyirgac.h"
#include "model/sBag.h"
#include "model/sCreshendo.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "model/sNota.h"
#include "model/sSenyo.h"

// Accidentals are made in accidental system `system`.
inline std::unique_ptr<sFigur> FigureFromToken(const std::string& t, int lastNotePos, int system) {
    char k = t[0];
    std::string rest = t.substr(1);
    auto num = [&](std::size_t from = 0) { return std::stoi(rest.substr(from)); };
    switch (k) {
        case 'N': {
            auto slash = rest.find('/');
            int pos = std::stoi(rest.substr(0, slash));
            auto a = rest.find('a');
            int value = std::stoi(rest.substr(slash + 1, a == std::string::npos ? std::string::npos : a - slash - 1));
            auto note = std::make_unique<sNota>(pos, value);
            if (a != std::string::npos) note->articulation = std::stoi(rest.substr(a + 1));
            return note;
        }
        case 'R': return std::make_unique<sEs>(num());
        case 'A':
            return std::make_unique<sAriza>(num(), -1, system);
        case '.': return std::make_unique<sNokta>(lastNotePos);
        case 'B': return std::make_unique<sAyirgac>(num());
        case 'T': return std::make_unique<sBag>(num());
        case 'V':
            return rest.empty() ? std::make_unique<sDolap>(DOLAP_END) : std::make_unique<sDolap>(DOLAP_START, rest);
        case 'H': {
            auto h = std::make_unique<sHane>();
            auto slash = rest.find('/');
            h->SetMetre(std::stoi(rest.substr(0, slash)));
            h->SetUnit(std::stoi(rest.substr(slash + 1)));
            return h;
        }
        case 'K': return std::make_unique<sKayit>(rest, 0);
        case 'S': return std::make_unique<sSenyo>(num());
        case 'C': return std::make_unique<sCreshendo>(num());
        default: return nullptr;
    }
}

// Appends the figures of `text` at the cursor.
inline void AddFigures(CRuvenkDoc& doc, const std::string& text) {
    std::istringstream in(text);
    std::string token;
    int lastNotePos = 10;
    while (in >> token) {
        int times = 1;
        if (auto star = token.find('*'); star != std::string::npos) {
            times = std::stoi(token.substr(0, star));
            token = token.substr(star + 1);
        }
        for (int i = 0; i < times; ++i) {
            auto f = FigureFromToken(token, lastNotePos, doc.accidentalSystem);
            if (auto* n = As<sNota>(f.get())) lastNotePos = n->staffPos;
            doc.InsertFigure(std::move(f));
        }
    }
}
