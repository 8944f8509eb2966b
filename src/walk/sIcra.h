// The performance-order walker. A score is stored in writing order; sIcra
// plays it in performance order: repeat barlines send the walk back, voltas
// choose a different ending on each pass, segno signs send it back to an
// earlier sign, a coda sign skips ahead, and section markers change metre,
// unit, usul and metronome on the way. Each Next makes one step, interprets
// the structural figure it lands on and returns the figure; callers handle
// notes, rests and accidentals themselves. The walker also collects the
// findings of the checks, so one object serves a whole check-and-play run.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/sFigur.h"

struct Finding {
    const sFigur* figure;  // the faulty figure
    int code;              // row of the check-message table
};

class sIcra {
public:
    // Walks figures first <= i < end of `figures` (clamped to the array).
    sIcra(FigureSpan figures, int first, int end);

    // Back to the state of construction: before `first`, no pending jump,
    // empty stacks, no section values, no findings.
    void Restart();
    // The same position reset without losing the findings, and from the start
    // of the array: the metric check walks again after the formal check.
    void Rewind();

    // One step in performance order; null when the range is exhausted.
    sFigur* Next();

    // Appends a finding; with `stop` the next step ends the walk.
    void AddFinding(const sFigur* figure, int code, bool stop);

    FigureSpan Figures() const { return figures_; }
    int Count() const { return count_; }
    int First() const { return first_; }
    int End() const { return end_; }
    int Cur() const { return cur_; }
    bool SectionChanged() const { return sectionChanged_; }
    int UsulIndex() const { return section_.usulIndex; }
    int Unit() const { return section_.unit; }
    int Metre() const { return section_.metre; }
    int Metronome() const { return section_.metronome; }
    const std::vector<Finding>& Findings() const { return findings_; }

    // Backward jumps refused because one figure had already sent the walk back
    // MAX_BACK_JUMPS times. The forms the walker knows never come near that
    // bound; it only guarantees that every walk ends.
    static constexpr int MAX_BACK_JUMPS = 64;
    int RefusedBackJumps() const { return refusedBackJumps_; }

    struct Section {
        int usulIndex = -1;
        int unit = 0;
        int metre = 0;
        int metronome = 0;
        bool operator==(const Section&) const = default;
    };

private:
    // A segno level: opened by a jump sign, closed by the final barline, the
    // coda or a sign of another kind.
    struct SegnoLevel {
        int sign = 0;
        int startIndex = -1;
        int endIndex = -1;  // where the jump back was made; -1 before
        int savedRepeatStart = -1;
        int repeatStartAtEnd = -1;
        bool resumed = false;  // the second pass has led on after the jump-back point
        Section atStart;
        Section atEnd;
    };
    // A volta level: the volta start that opened it and how its chain goes on.
    struct VoltaLevel {
        int voltaStart = -1;
        int voltaState = 0;  // 0 open, 1 repeat-barline form, 2 chained form, 3 other
        int voltaJump = -1;  // the next volta's start, -1 none
        int voltaLast = -1;  // end of the last volta of a chain
    };
    enum VoltaState { VOLTA_OPEN = 0, VOLTA_REPEAT = 1, VOLTA_CHAINED = 2, VOLTA_OTHER = 3 };

    sFigur* FigureAt(int i) const;
    bool IsBarline(int i, int subtype) const;
    bool IsVoltaStart(int i) const;
    void Interpret(sFigur& f);
    // A finding the walk raises about the form; raised once per figure and code.
    void AddFormFinding(const sFigur* figure, int code);

    // Segno levels (sIcraSegno.cpp).
    void SegnoStep(int sign);
    void PushLevel(int sign);
    void JumpBack();
    void ResumeAfterJump();
    void PopLevel();
    void SkipToCoda();
    // True during the second pass of the current segno level: it has jumped
    // back from a point after cur and has not yet led on past that point.
    bool InSecondPass() const;

    // Volta levels (sIcraVolta.cpp).
    int SkipBarlines(int i) const;
    int FindVoltaEnd(int i) const;
    int FindLastVoltaEnd(int i);
    void OpenVolta(const sFigur& f);
    void FirstVoltaEnd(const sFigur& f);
    void VoltaStartAgain(const sFigur& f);
    void VoltaEndAgain(const sFigur& f);

    FigureSpan figures_;
    int count_;
    int first_;
    int end_;
    int cur_ = -1;
    int jumpTarget_ = -1;
    int repeatStart_ = 0;
    Section section_;
    bool sectionChanged_ = false;

    int depth_ = 0;  // segno levels 1..2; [0] is an empty sentinel
    std::array<SegnoLevel, 3> levels_{};
    int voltaDepth_ = 0;  // volta levels 1..3; [0] is an empty sentinel
    std::array<VoltaLevel, 4> voltas_{};

    std::vector<std::uint8_t> backJumps_;  // backward jumps made from each figure
    int refusedBackJumps_ = 0;
    std::vector<Finding> findings_;
};
