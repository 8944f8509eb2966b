// Drawing steps shared by the beam group's beamed runs and single notes.
#pragma once

class Surface;
struct DrawContext;

// The group's drawing style: 0 Barok, 1 Hattat 1, 2 Hattat 2, 3 Modern. A
// style number no dialog offers draws as Barok, as notes do.
int GroupStyle(const DrawContext& dc);
// Distance between stacked beams, in step units.
double StackFactor(int style);

// The Hattat head of a note above or below the staff (position p) at x, with
// its stem piece and calligraphic ledger strokes.
void DrawOutsideStaffHead(int x, int staffY, int p, const DrawContext& dc, Surface& surface);

// Staccato dot (codes 2 and 6) and accent wedge (codes above 3) of a beamed or
// flagged note at (xa, ya); the mark never lies lower than 17.2 step units
// above the staff y. The fermata is not drawn on such notes.
void DrawShortNoteArticulation(int code, double xa, double ya, int staffY, const DrawContext& dc,
                               Surface& surface);
