// The window of the import dialog (see dialogs/ImportNamesDialog.h).
#pragma once

#include <QString>

#include "dialogs/ImportNamesDialog.h"

class QWidget;

// Shows the names found for the file at `path`; true with the corrected names
// when the user chose to import.
bool RunImportNamesWindow(QWidget* parent, const QString& path, ImportNamesDialog& names);
