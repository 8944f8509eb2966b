/*
 * Converts between the document's size factor, staff distance and lyric settings and the dialog's
 * choices. Load derives the choices and the staves-per-page maximum from the document. The
 * handlers keep stavesPerPage at or below that maximum, Check reports the first value out of
 * range, and Apply writes back only when Check finds nothing.
 */
#include "dialogs/SizesDialog.h"

#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "platform/Beeper.h"

const std::array<std::string_view, 3> SizesDialog::SIZE_LABELS = {"Büyük ( ve az işaret )", "Orta",
                                                                  "Küçük ( ve çok ışaret )"};
const std::array<std::string_view, 6> SizesDialog::DISTANCE_LABELS = {
    "1 porte aralığı kadar", "2 porte aralığı kadar", "3 porte aralığı kadar",
    "4 porte aralığı kadar", "5 porte aralığı kadar", "6 porte aralığı kadar"};

// Choice 1 gives 32 and choice 2 gives 40; choice 0 and any other value give 28.
int SizesDialog::SizeFactorOf(int choice) {
    switch (choice) {
        case 1:
            return 32;
        case 2:
            return 40;
        default:
            return 28;
    }
}

// The inverse of SizeFactorOf: a factor other than 32 or 40 maps to choice 0.
int SizesDialog::ChoiceOf(int sizeFactor) {
    switch (sizeFactor) {
        case 32:
            return 1;
        case 40:
            return 2;
        default:
            return 0;
    }
}

void SizesDialog::Load(const CRuvenkDoc& doc) {
    sizeChoice = ChoiceOf(doc.sizeFactor);
    // The maximum comes from the factor of the choice, not from doc.sizeFactor, so an unknown
    // factor gets the maximum that 28 allows.
    maximum = CRuvenkDoc::LargestStavesPerPage(SizeFactorOf(sizeChoice));
    // The staves count comes from the document's actual factor and distance.
    stavesPerPage = CRuvenkDoc::StavesFor(doc.sizeFactor, doc.staffDistance);
    lyricLines = doc.lyricLineCount;
    distanceChoice = std::clamp(doc.LyricDistanceChoice(), 0, 5);
}

void SizesDialog::OnSizeChoice(int choice, Beeper& beeper) {
    // Choices outside 0..2 are clamped, so SizeFactorOf only ever sees one of the three.
    sizeChoice = std::clamp(choice, 0, 2);
    maximum = CRuvenkDoc::LargestStavesPerPage(SizeFactorOf(sizeChoice));
    // A number the new size cannot hold would crowd the staves into each other.
    OnStavesEdited(stavesPerPage, beeper);
}

bool SizesDialog::OnStavesEdited(int value, Beeper& beeper) {
    stavesPerPage = value;
    // Returns false when the value stands as typed. Values below 1 pass here too and are left for
    // Check to refuse.
    if (value <= maximum) return false;
    stavesPerPage = maximum;
    beeper.Beep(440, 100);
    return true;
}

SizesDialog::Refusal SizesDialog::Check() const {
    if (stavesPerPage < 1 || stavesPerPage > maximum)
        return {Field::Staves, "Bir sayfadaki porte sayısı 1 ile " + std::to_string(maximum) +
                                   " arasında olmalı."};
    if (lyricLines < 0 || lyricLines > MAX_LYRIC_LINES)
        return {Field::LyricLines, "Porte başına güfte satırı sayısı 0 ile " +
                                       std::to_string(MAX_LYRIC_LINES) + " arasında olmalı."};
    return {};
}

void SizesDialog::Apply(CRuvenkDoc& doc) const {
    // When Check refuses, Apply writes nothing at all, not even the fields that would fit.
    if (Check().field != Field::None) return;
    doc.sizeFactor = SizeFactorOf(sizeChoice);
    // The distance depends on the new factor, which is why the factor is stored first.
    doc.staffDistance = CRuvenkDoc::StaffDistanceFor(doc.sizeFactor, stavesPerPage);
    doc.lyricLineCount = lyricLines;
    doc.lyricGap = CRuvenkDoc::LyricGapFor(std::clamp(distanceChoice, 0, 5));
    // Runs after every other field is set, since it works from the new values.
    doc.RecomputeSpareGap();
    doc.SetModifiedFlag();
}
