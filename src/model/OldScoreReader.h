// Reader of the old score format (version 10), which starts with a blank and
// holds only a key signature and the figures.
#pragma once

class ByteInput;
class CRuvenkDoc;

// Called after the leading blank; reads the key-signature lines.
bool ReadOldKeySignature(CRuvenkDoc& doc, ByteInput& in);
// Reads metre, unit and the figure characters up to the closing CR LF.
bool ReadOldFigures(CRuvenkDoc& doc, ByteInput& in);
