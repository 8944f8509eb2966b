// What a key press means to the score view: one of the navigation keys, or
// the characters it typed in code page 1254 (the Turkish letters and the
// degree sign included). Characters the code page cannot hold are reported
// apart, to be refused.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "view/EditCommands.h"

struct KeyInput {
    std::optional<EditCommands::Key> key;
    EditCommands::Modifiers modifiers;  // Shift and Ctrl held with the key
    std::string chars;                  // code-page-1254 bytes, in order
    int unsupported = 0;                // characters outside the code page
};

// `qtKey` is a Qt::Key, `text` the text the key produced, `modifiers` the
// Qt::KeyboardModifiers held.
KeyInput TranslateKey(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers = {});
