// The start of every drawing command: Qt's application object, made once,
// without a display.
#pragma once

void StartDrawing();
// Ends the application object, before the program exits.
void FinishDrawing();
