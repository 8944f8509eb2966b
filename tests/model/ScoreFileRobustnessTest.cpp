// Bad input never crashes or hangs the reader: cut files and files with
// changed bytes read to a clean state, keeping what was read before the fault.
#include <gtest/gtest.h>

#include <random>

#include "model/CRuvenkDoc.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "support/Fixtures.h"

namespace {

std::string RichScore() {
    CRuvenkDoc doc;
    BuildBuselikExample(doc);
    doc.lyricLineCount = 2;
    doc.title = "Örnek";
    doc.InsertFigure(std::make_unique<sAriza>(7, -1, doc.accidentalSystem));
    auto note = std::make_unique<sNota>(12, 3);
    note->lyrics = {"gö", "nül", "", "", ""};
    doc.InsertFigure(std::move(note));
    doc.InsertFigure(std::make_unique<sNokta>(12));
    doc.InsertFigure(std::make_unique<sEs>(2));
    auto volta = std::make_unique<sDolap>(DOLAP_START, "1.");
    volta->voltaHeight = 2;
    doc.InsertFigure(std::move(volta));
    doc.InsertFigure(std::make_unique<sKayit>("Nakarat", 1));
    doc.InsertFigure(std::make_unique<sAyirgac>(BAR_FINAL));
    return doc.WriteToBytes();
}

TEST(ScoreFileRobustness, FileCutAtEveryByteReadsToASectionError) {
    std::string full = RichScore();
    int lastFigures = 0;
    for (std::size_t n = 0; n < full.size(); ++n) {
        CRuvenkDoc doc;
        doc.ReadFrom(full.substr(0, n));
        EXPECT_GE(doc.loadError, 1) << n;
        EXPECT_LE(doc.loadError, 6) << n;
        // The figures read so far are kept, and their number only grows with the cut.
        EXPECT_GE(doc.FigureCount(), lastFigures) << n;
        lastFigures = doc.FigureCount();
    }
    CRuvenkDoc whole;
    whole.ReadFrom(full);
    EXPECT_EQ(whole.loadError, 0);
    EXPECT_EQ(lastFigures, whole.FigureCount());
}

TEST(ScoreFileRobustness, ChangedBytesNeverBreakTheReader) {
    const std::string files[] = {
        RichScore(),
        " 1 \r\n 4 \r\n 15 \r\n 7 \r\n 12 \r\n 9 \r\n 8 \r\n4T8d.=/ {[1. \"3(})]@\xAB" "2?|\r\n",
    };
    std::mt19937 random(20261213);
    for (const std::string& original : files) {
        for (int round = 0; round < 3000; ++round) {
            std::string bytes = original;
            int changes = 1 + static_cast<int>(random() % 4);
            for (int c = 0; c < changes; ++c)
                bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
            CRuvenkDoc doc;
            doc.ReadFrom(bytes);
            ASSERT_GE(doc.loadError, 0);
            ASSERT_LE(doc.loadError, 6);
            // Whatever was read writes out as a file that reads back cleanly and identically.
            std::string written = doc.WriteToBytes();
            CRuvenkDoc again;
            again.ReadFrom(written);
            ASSERT_EQ(again.loadError, 0) << round;
            ASSERT_EQ(again.WriteToBytes(), written) << round;
        }
    }
}

}  // namespace
