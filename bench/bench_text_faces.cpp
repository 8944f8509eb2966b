// The text fonts read and laid out without Qt: opening the fonts folder and
// reading the faces a page uses (once per run), measuring a lyric syllable and a header line (many
// times per page), shaping a line for a PDF page, and cutting a face down to the letters of a piece
// for embedding.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "pdf/TextFaces.h"
#include "pdf/TrueTypeFont.h"

namespace {

// The Liberation fonts the program's text fonts are copies of.
const char* const kFolder = "/usr/share/fonts/truetype/liberation";

std::unique_ptr<TextFaces> OpenFaces(benchmark::State& state) {
    std::string error;
    auto faces = TextFaces::Open(kFolder, error);
    if (faces == nullptr) state.SkipWithError(error.c_str());
    return faces;
}

const Font kLyric{"Arial Narrow", 84, 400, false};
const Font kHeader{"Arial Narrow", 102, 800, false};

void BM_OpenFaces(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(OpenFaces(state));
}
BENCHMARK(BM_OpenFaces)->Unit(benchmark::kMillisecond);

// What a run pays before its first page: the folder looked over and the faces
// of a page's texts read (lyrics, headers, the metre), no others.
void BM_OpenAndReadPageFaces(benchmark::State& state) {
    for (auto _ : state) {
        auto faces = OpenFaces(state);
        if (faces == nullptr) return;
        benchmark::DoNotOptimize(faces->Measure(kLyric, "gö"));
        benchmark::DoNotOptimize(faces->Measure(kHeader, "Peşrev"));
        benchmark::DoNotOptimize(faces->Measure({"Times New Roman", 120, 800, false}, "4"));
    }
}
BENCHMARK(BM_OpenAndReadPageFaces)->Unit(benchmark::kMillisecond);

void BM_MeasureSyllable(benchmark::State& state) {
    auto faces = OpenFaces(state);
    if (faces == nullptr) return;
    for (auto _ : state) benchmark::DoNotOptimize(faces->Measure(kLyric, "gö"));
}
BENCHMARK(BM_MeasureSyllable);

void BM_MeasureLine(benchmark::State& state) {
    auto faces = OpenFaces(state);
    if (faces == nullptr) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            faces->Measure(kHeader, "Hicaz Hümâyun Peşrev — Usûlü: Devr-i Kebîr"));
}
BENCHMARK(BM_MeasureLine);

void BM_ShapeLine(benchmark::State& state) {
    auto faces = OpenFaces(state);
    if (faces == nullptr) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            faces->Shape(kHeader, "Hicaz Hümâyun Peşrev — Usûlü: Devr-i Kebîr"));
}
BENCHMARK(BM_ShapeLine);

void BM_SubsetLetters(benchmark::State& state) {
    auto faces = OpenFaces(state);
    if (faces == nullptr) return;
    const auto face = faces->FaceFor(kLyric);
    std::set<std::uint16_t> glyphs;
    for (char32_t c : std::u32string(
             U"abcçdefgğhıijklmnoöprsştuüvyzâîûABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ0123456789.,;:-()"))
        glyphs.insert(face->GlyphOf(c));
    std::map<std::uint16_t, std::uint16_t> ids;
    for (auto _ : state) benchmark::DoNotOptimize(face->Subset(glyphs, ids));
}
BENCHMARK(BM_SubsetLetters)->Unit(benchmark::kMicrosecond);

}  // namespace

// A damaged font from the fuzzing corpus whose positioning table lists one
// kerning feature 65,535 times: opening it must cost about what its 412 bytes
// are worth.
void BM_OpenFontWithRepeatedKerningFeature(benchmark::State& state) {
    std::ifstream in(RUVENK_SOURCE_DIR
                     "/tests/fuzz/corpus/truetype_font/kern-feature-listed-65535-times.ttf",
                     std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return state.SkipWithError("the damaged font is missing");
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(TrueTypeFont::FromBytes(bytes, error));
    }
}
BENCHMARK(BM_OpenFontWithRepeatedKerningFeature)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
