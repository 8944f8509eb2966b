// The segno levels of the walker: a jump sign opens a level, the same sign met
// later jumps back to it once, a section marker that ends the passage or a
// coda sign leads on after the jump-back point, and the final barline closes
// the level.
#include "walk/sIcra.h"

bool sIcra::InSecondPass() const {
    const SegnoLevel& level = levels_[static_cast<std::size_t>(depth_)];
    return depth_ > 0 && level.endIndex >= 0 && !level.resumed && cur_ < level.endIndex;
}

void sIcra::SegnoStep(int sign) {
    if (depth_ == 0) {
        PushLevel(sign);
    } else if (depth_ == 1) {
        if (sign == levels_[1].sign)
            JumpBack();
        else
            PushLevel(sign);
    } else {
        // The inner sign of a second level closes that level and goes back to
        // the outer sign.
        if (sign != levels_[1].sign) PopLevel();
        JumpBack();
    }
}

void sIcra::PushLevel(int sign) {
    if (levels_[static_cast<std::size_t>(depth_)].startIndex == cur_) return;
    if (depth_ >= 2) return;  // the segno step never pushes a third level
    depth_ += 1;
    SegnoLevel& level = levels_[static_cast<std::size_t>(depth_)];
    level = SegnoLevel{};
    level.sign = sign;
    level.startIndex = cur_;
    level.savedRepeatStart = repeatStart_;
    level.atStart = section_;
}

void sIcra::JumpBack() {
    SegnoLevel& level = levels_[static_cast<std::size_t>(depth_)];
    // Each level jumps back once.
    if (depth_ == 0 || level.startIndex >= cur_ || level.endIndex >= cur_) return;
    level.endIndex = cur_;
    level.resumed = false;
    level.repeatStartAtEnd = repeatStart_;
    jumpTarget_ = level.startIndex;
    repeatStart_ = level.savedRepeatStart;
    level.atEnd = section_;
    // The second pass starts with the section values of the first sign.
    if (!(section_ == level.atStart)) {
        section_ = level.atStart;
        sectionChanged_ = true;
    }
}

void sIcra::ResumeAfterJump() {
    SegnoLevel& level = levels_[static_cast<std::size_t>(depth_)];
    if (depth_ == 0 || level.endIndex < 0) return;
    // Once per jump back: a repeat that later leads into the passage again
    // plays it through instead of leading on once more.
    level.resumed = true;
    jumpTarget_ = level.endIndex + 1;
    repeatStart_ = level.repeatStartAtEnd;
    if (!(section_ == level.atEnd)) {
        section_ = level.atEnd;
        sectionChanged_ = true;
    }
}

void sIcra::PopLevel() {
    if (depth_ == 0) return;
    levels_[static_cast<std::size_t>(depth_)] = SegnoLevel{};
    depth_ -= 1;
    if (voltaDepth_ > 0 && voltas_[static_cast<std::size_t>(voltaDepth_)].voltaState > VOLTA_REPEAT)
        voltaDepth_ -= 1;
}

void sIcra::SkipToCoda() {
    const int from = levels_[static_cast<std::size_t>(depth_)].endIndex;
    int lastBar = from;
    for (int i = from + 1; i < end_; ++i) {
        const sFigur* f = FigureAt(i);
        if (f->kind == KIND_AYIRGAC &&
            (f->subtype == BAR_REPEAT_START || f->subtype == BAR_REPEAT_END ||
             f->subtype == BAR_NEW_STAFF)) {
            lastBar = i;
        } else if (f->kind == KIND_SENYO) {
            if (f->subtype != KODA) return;  // another sign first: no skip
            jumpTarget_ = i;
            repeatStart_ = lastBar;
            PopLevel();
            return;
        }
    }
}
