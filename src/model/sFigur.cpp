/*
 * Gives the base figure its empty Draw, and maps a figure's kind byte either to a copy of the
 * matching class or to that class's name. CloneFigure trusts the kind: it casts to the class of
 * that kind and runs that class's copy constructor, so the kind byte must match the object's real
 * class. Both switches handle the same eleven kinds.
 */
#include "model/sFigur.h"

#include "model/sAriza.h"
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

void sFigur::Draw(FigureSpan, int, const DrawContext&, Surface&) {}

namespace {
// This is a static cast with no check; it is only reached from the case whose kind names T.
template <class T>
std::unique_ptr<sFigur> CopyAs(const sFigur& f) {
    return std::make_unique<T>(static_cast<const T&>(f));
}
}  // namespace

std::unique_ptr<sFigur> CloneFigure(const sFigur& f) {
    switch (f.kind) {
        case KIND_NOTA: return CopyAs<sNota>(f);
        case KIND_ES: return CopyAs<sEs>(f);
        case KIND_ARIZA: return CopyAs<sAriza>(f);
        case KIND_NOKTA: return CopyAs<sNokta>(f);
        case KIND_AYIRGAC: return CopyAs<sAyirgac>(f);
        case KIND_BAG: return CopyAs<sBag>(f);
        case KIND_DOLAP: return CopyAs<sDolap>(f);
        case KIND_HANE: return CopyAs<sHane>(f);
        case KIND_KAYIT: return CopyAs<sKayit>(f);
        case KIND_SENYO: return CopyAs<sSenyo>(f);
        case KIND_CRESHENDO: return CopyAs<sCreshendo>(f);
        // Any other kind yields null instead of a copy.
        default: return nullptr;
    }
}

std::string_view KindName(int kind) {
    switch (kind) {
        case KIND_NOTA:
            return "sNota";
        case KIND_ES:
            return "sEs";
        case KIND_ARIZA:
            return "sAriza";
        case KIND_NOKTA:
            return "sNokta";
        case KIND_AYIRGAC:
            return "sAyirgac";
        case KIND_BAG:
            return "sBag";
        case KIND_DOLAP:
            return "sDolap";
        case KIND_HANE:
            return "sHane";
        case KIND_KAYIT:
            return "sKayit";
        case KIND_SENYO:
            return "sSenyo";
        case KIND_CRESHENDO:
            return "sCreshendo";
        default:
            return "?";
    }
}
