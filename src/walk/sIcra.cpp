/*
 * Steps a score in performance order. The constructor clamps the range; Next either takes a
 * pending jump or advances one figure and interprets it. Structural figures set jumpTarget_ rather
 * than moving at once, so the figure that causes a jump is still returned first and the following
 * Next takes the jump. The segno and volta methods share cur_, jumpTarget_, repeatStart_ and
 * section_ with this code; findings survive Rewind and are cleared only by Restart.
 */
#include "walk/sIcra.h"

#include <algorithm>

#include "model/sHane.h"

sIcra::sIcra(FigureSpan figures, int first, int end)
    : figures_(figures), count_(static_cast<int>(figures.size())) {
    // end is clamped to [0, count] first, then first to [0, end]. With 10 figures, first 12 and
    // end 20 both become 10, and the first Next returns null.
    end_ = std::clamp(end, 0, count_);
    first_ = std::clamp(first, 0, end_);
    Restart();
}

void sIcra::Restart() {
    findings_.clear();
    Rewind();
    // Rewind leaves cur_ at -1; moving it to first_ - 1 makes the first Next interpret figure
    // first_.
    cur_ = first_ - 1;
}

void sIcra::Rewind() {
    cur_ = -1;
    jumpTarget_ = -1;
    repeatStart_ = 0;
    section_ = Section{};
    sectionChanged_ = false;
    depth_ = 0;
    levels_.fill(SegnoLevel{});
    voltaDepth_ = 0;
    voltas_.fill(VoltaLevel{});
    backJumps_.assign(static_cast<std::size_t>(count_), 0);
    refusedBackJumps_ = 0;
}

sFigur* sIcra::FigureAt(int i) const {
    return i >= 0 && i < end_ ? figures_[static_cast<std::size_t>(i)].get() : nullptr;
}

bool sIcra::IsBarline(int i, int subtype) const {
    const sFigur* f = FigureAt(i);
    return f != nullptr && f->kind == KIND_AYIRGAC && f->subtype == subtype;
}

bool sIcra::IsVoltaStart(int i) const {
    const sFigur* f = FigureAt(i);
    return f != nullptr && f->kind == KIND_DOLAP && f->subtype == DOLAP_START;
}

sFigur* sIcra::Next() {
    if (jumpTarget_ != -1) {
        int target = jumpTarget_;
        jumpTarget_ = -1;
        bool allowed = true;
        // Only backward jumps are counted, per figure that makes them. A refused jump is dropped,
        // and the walk goes on forward from cur_ as an ordinary step.
        if (target < cur_ && cur_ >= 0 && cur_ < count_) {
            auto& made = backJumps_[static_cast<std::size_t>(cur_)];
            if (made >= MAX_BACK_JUMPS) {
                allowed = false;
                ++refusedBackJumps_;
            } else {
                ++made;
            }
        }
        if (allowed) {
            // The figure a jump lands on is returned without being interpreted.
            cur_ = target;
            return FigureAt(cur_);
        }
    }
    // Past the end, cur_ is held at end_ or beyond, and every further call keeps returning null.
    if (cur_ + 1 >= end_) {
        cur_ = std::max(cur_, end_);
        return nullptr;
    }
    cur_ += 1;
    // The flag is cleared only on an ordinary step. A jump step keeps the flag the jump methods
    // set, so the change is still reported on the landing figure.
    sectionChanged_ = false;
    Interpret(*FigureAt(cur_));
    return FigureAt(cur_);
}

void sIcra::Interpret(sFigur& f) {
    switch (f.kind) {
        case KIND_AYIRGAC:
            if (f.subtype == BAR_REPEAT_START) {
                repeatStart_ = cur_;
            } else if (f.subtype == BAR_REPEAT_END || f.subtype == BAR_DOUBLE_REPEAT) {
                // The end returns to the last repeat start, or to index 0 when none was met, and
                // then itself counts as the start for the next repeat.
                jumpTarget_ = repeatStart_;
                repeatStart_ = cur_;
            } else if (f.subtype == BAR_FINAL) {
                if (depth_ > 0) PopLevel();
            }
            break;
        case KIND_SENYO:
            if (f.subtype != KODA)
                SegnoStep(f.subtype);
            else if (InSecondPass())
                SkipToCoda();
            break;
        case KIND_HANE: {
            const auto& h = static_cast<const sHane&>(f);
            // A unit of 0 means the marker changes no metre; a metronome of 0 means no tempo
            // change.
            if (h.unit != 0) {
                section_.usulIndex = h.usulIndex;
                section_.unit = h.unit;
                section_.metre = h.metre;
                sectionChanged_ = true;
            }
            if (h.metronome != 0) {
                section_.metronome = h.metronome;
                sectionChanged_ = true;
            }
            if (h.endsPassage != 0 && InSecondPass()) ResumeAfterJump();
            break;
        }
        case KIND_DOLAP:
            if (f.subtype == DOLAP_START) {
                // A start equal to the one that opened the current level has been reached again by
                // a repeat; any other start opens a new level.
                if (voltaDepth_ == 0 ||
                    cur_ != voltas_[static_cast<std::size_t>(voltaDepth_)].voltaStart)
                    OpenVolta(f);
                else
                    VoltaStartAgain(f);
            } else if (f.subtype == DOLAP_END && voltaDepth_ > 0) {
                const VoltaLevel& v = voltas_[static_cast<std::size_t>(voltaDepth_)];
                if (cur_ < v.voltaStart)
                    AddFormFinding(&f, 15);  // reached by a jump back: it ends no open volta
                else if (v.voltaState == VOLTA_OPEN)
                    FirstVoltaEnd(f);
                else
                    VoltaEndAgain(f);
            }
            break;
        default:
            break;
    }
}

void sIcra::AddFinding(const sFigur* figure, int code, bool stop) {
    findings_.push_back({figure, code});
    if (stop) {
        // With cur_ at end_ - 1, the bound check of the next call ends the walk.
        cur_ = end_ - 1;
        jumpTarget_ = -1;  // a pending jump would carry the walk on
    }
}

void sIcra::AddFormFinding(const sFigur* figure, int code) {
    for (const Finding& f : findings_)
        if (f.figure == figure && f.code == code) return;
    AddFinding(figure, code, false);
}
