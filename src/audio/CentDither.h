// Pitches between two whole cents on a synthesiser that sounds only whole
// cents. FluidSynth 2.3 turns a voice's pitch into a playback rate through a
// table of the 1,200 cents of an octave, indexed by the pitch cut down to a
// whole cent (fluid_ct2hz_real), once per block of 64 frames. Key tunings,
// fine tune, the bend and its range all add into that one pitch before the
// cut, so no setting holds a steady pitch between two whole cents. What can be
// done is to alternate, block by block, between the whole cent below and the
// one above, so that the average is the pitch asked for. The error of each
// block is carried into the choice of the next (first-order noise shaping):
// over any stretch of a note the mean is off by at most half a cent times one
// block divided by the stretch, e.g. 0.0015 cents over half a second. The
// alternation is a frequency deviation of one cent at hundreds of hertz,
// far below hearing.
#pragma once

class CentDither {
public:
    // The fine tune, in cents, to give the channel for its next block when
    // its bend stands at `bendCents` and every other part of its pitch is a
    // whole number of cents. The result puts the pitch half a cent above the
    // whole cent chosen, so that small rounding in the synthesiser never
    // moves the cut across a boundary; a whole number of bend cents always
    // gets 0.5.
    double Next(double bendCents);

private:
    double carried_ = 0;  // cents sounded too low so far, within [-0.5, 0.5)
};
