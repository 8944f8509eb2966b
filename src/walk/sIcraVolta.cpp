// The volta levels of the walker. Three forms are known: the repeat-barline
// form |: A [1 B ] :| [2 C ], the chained form S A [1 B ] [2 C ] D S used with
// a segno, and voltas whose repeat is made by a segno, S [1 B ] S [2 C ].
#include <algorithm>

#include "walk/sIcra.h"

int sIcra::SkipBarlines(int i) const {
    while (i < end_ - 1) {
        const sFigur* f = FigureAt(i);
        if (f == nullptr || (f->kind != KIND_AYIRGAC && f->kind != KIND_KAYIT)) break;
        ++i;
    }
    return i;
}

int sIcra::FindVoltaEnd(int i) const {
    for (i = std::max(i, 0); i < end_; ++i) {
        const sFigur* f = FigureAt(i);
        if (f->kind == KIND_DOLAP && f->subtype == DOLAP_END) return i;
    }
    return -1;
}

int sIcra::FindLastVoltaEnd(int i) {
    int last = -1;
    for (;;) {
        int e = FindVoltaEnd(i);
        if (e < 0) break;
        last = e;
        i = SkipBarlines(e + 1);
        if (!IsVoltaStart(i)) break;
    }
    voltas_[static_cast<std::size_t>(voltaDepth_)].voltaLast = last;
    return last;
}

void sIcra::OpenVolta(const sFigur& f) {
    if (voltaDepth_ == 3) {
        // Voltas nest three deep at most: the oldest level gives way.
        AddFormFinding(&f, 16);
        voltas_[1] = voltas_[2];
        voltas_[2] = voltas_[3];
        voltaDepth_ = 2;
    }
    voltaDepth_ += 1;
    voltas_[static_cast<std::size_t>(voltaDepth_)] = VoltaLevel{cur_, VOLTA_OPEN, -1, -1};
}

void sIcra::FirstVoltaEnd(const sFigur& f) {
    VoltaLevel& v = voltas_[static_cast<std::size_t>(voltaDepth_)];
    const int a = cur_ + 1;
    const int b = SkipBarlines(a);
    if (IsBarline(a, BAR_REPEAT_END)) {
        v.voltaState = VOLTA_REPEAT;
        if (IsVoltaStart(b)) {
            v.voltaJump = b;
        } else {
            const sFigur* q = FigureAt(b);
            AddFormFinding(q != nullptr ? q : &f, 1);
        }
    } else if (IsVoltaStart(b)) {
        const int last = FindLastVoltaEnd(b);
        if (last < 0) {
            v.voltaState = VOLTA_OTHER;  // the next volta never ends
            return;
        }
        // The first pass plays the first volta and goes on after the last one.
        v.voltaState = VOLTA_CHAINED;
        v.voltaJump = b;
        cur_ = a;
        jumpTarget_ = last;
    } else {
        v.voltaState = VOLTA_OTHER;
    }
}

void sIcra::VoltaStartAgain(const sFigur& f) {
    const VoltaLevel& v = voltas_[static_cast<std::size_t>(voltaDepth_)];
    if (v.voltaState < VOLTA_OTHER) {
        if (v.voltaJump > cur_) jumpTarget_ = v.voltaJump;
        return;
    }
    // The repeat was made by a segno: the next volta follows the jump-back point.
    if (InSecondPass()) {
        const int from = levels_[static_cast<std::size_t>(depth_)].endIndex + 1;
        if (from >= end_) return;
        const int a = SkipBarlines(from);
        if (IsVoltaStart(a)) {
            jumpTarget_ = a;
        } else {
            const sFigur* q = FigureAt(a);
            AddFormFinding(q != nullptr ? q : &f, 2);
        }
        return;
    }
    // Reached again by a repeat that has no volta of its own to go on with.
    AddFormFinding(&f, 1);
}

void sIcra::VoltaEndAgain(const sFigur& f) {
    VoltaLevel& v = voltas_[static_cast<std::size_t>(voltaDepth_)];
    switch (v.voltaState) {
        case VOLTA_REPEAT: {
            const sFigur* next = FigureAt(SkipBarlines(cur_ + 1));
            if (next != nullptr && next->kind == KIND_DOLAP) AddFormFinding(next, 3);
            voltaDepth_ -= 1;
            break;
        }
        case VOLTA_CHAINED:
            if (cur_ == v.voltaLast) {
                voltaDepth_ -= 1;  // the last volta is done
            } else if (cur_ > v.voltaLast) {
                // A volta end outside the chain while the chain is open: it
                // closes nothing, and must not send the walk back.
                AddFormFinding(&f, 15);
            } else {
                const bool resume = InSecondPass();
                cur_ += 1;
                v.voltaJump = SkipBarlines(cur_);  // the next volta, for the next pass
                // Only a jump-back point still ahead leads on; one behind would
                // play the passage again and again.
                if (resume) ResumeAfterJump();
            }
            break;
        default:
            break;
    }
}
