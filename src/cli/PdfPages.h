// The program's own PDF page writer on the command line: `convert IN
// OUT.pdf` and the batch's PDF files are drawn without the drawing module
// (Qt) when the program's fonts are at hand.
#pragma once

#include "cli/CliCommon.h"

struct PdfFaces;

// The fonts the PDF pages are drawn with, read once per process: the text
// faces of the ruvenk-fonts folder and the picture font beside the program.
// Null when any is missing or stale, or when the user names a font
// configuration of their own (FONTCONFIG_FILE, FONTCONFIG_PATH): the drawing
// module then writes the file, with the fonts the system gives it.
const PdfFaces* ProgramPdfFaces();

// `convert IN OUT.pdf [options]` with the program's own writer.
int RunPdfRender(const Args& args, const PdfFaces& faces);
