// Staff breaks for an imported score, chosen before the drawing pass could
// choose them: it breaks a staff wherever the staff is full, and a break
// inside a triplet is a finding of the formal check. A staff's length in step
// units does not depend on the screen or the paper, so these breaks hold on
// every device.
#pragma once

#include "model/CRuvenkDoc.h"

// Step units from a staff's first figure to its line end, for a score with
// `keySignatureCount` key-signature entries and the size factor `sizeFactor`.
int StaffCapacity(int keySignatureCount, int sizeFactor);

// Inserts new-staff barlines into `figures`: whole measures to a staff,
// breaking after the last measure that fits when the staff is then full
// enough for the drawing pass to spread it (five ninths), otherwise after the
// last note that fits; never inside a triplet, nor between an accidental, its
// note and its dot. Returns the number of breaks inserted.
int InsertStaffBreaks(FigureArray& figures, int capacity);
