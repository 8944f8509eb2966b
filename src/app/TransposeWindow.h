// "Göçür": the dialog that asks how far to move the piece or the marked
// stretch, by komas or by the karar's new staff step.
#pragma once

#include <string>

#include "model/Transposition.h"

class QWidget;

inline constexpr const char* TRANSPOSE_CAPTION = "Göçür";

// Fills `request` from the user's choice (the range is the caller's); false
// when the dialog is cancelled. `kararStep` is the staff position the karar
// stands on now, offered first; `scope` says what will move.
bool AskTransposition(QWidget* parent, int kararStep, const std::string& scope,
                      TransposeRequest& request);
