/*
 * Turns one Qt key press into a KeyInput. The navigation keys and Escape become a key with nothing
 * typed. Return and Enter become a typed carriage return. Any other key is read from its text, one
 * UTF-16 unit at a time: each character becomes one code-page-1254 byte, or it is counted as
 * unsupported. Shift and Ctrl are recorded in every case.
 */
#include "app/KeyInput.h"

#include "model/Cp1254.h"

KeyInput TranslateKey(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    using Key = EditCommands::Key;
    KeyInput in;
    in.modifiers.shift = modifiers.testFlag(Qt::ShiftModifier);
    in.modifiers.ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (qtKey) {
        // The navigation keys act as keys only; the control characters some
        // of them also produce (8 for Backspace, 27 for Escape, 127 for
        // Delete) would only be refused after the key has done its work.
        case Qt::Key_Backspace:
            in.key = Key::Backspace;
            return in;
        case Qt::Key_Delete:
            in.key = Key::Delete;
            return in;
        case Qt::Key_Left:
            in.key = Key::Left;
            return in;
        case Qt::Key_Right:
            in.key = Key::Right;
            return in;
        case Qt::Key_Home:
            in.key = Key::Home;
            return in;
        case Qt::Key_End:
            in.key = Key::End;
            return in;
        case Qt::Key_Up:
            in.key = Key::Up;
            return in;
        case Qt::Key_Down:
            in.key = Key::Down;
            return in;
        case Qt::Key_PageDown:
            in.key = Key::PageDown;
            return in;
        case Qt::Key_PageUp:
            in.key = Key::PageUp;
            return in;
        case Qt::Key_Escape:
            in.key = Key::Escape;
            return in;
        // Both keys go out as the single byte '\r' among the typed characters rather than as a
        // key, so whatever takes typed text handles them.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            in.chars.push_back('\r');
            return in;
        default:
            break;
    }
    for (QChar c : text) {
        // A character beyond the 16-bit range comes as two surrogate units. Only the high half is
        // counted, so each such character adds exactly one to `unsupported`, and neither half
        // reaches `chars`.
        if (c.isSurrogate()) {
            if (c.isHighSurrogate()) ++in.unsupported;
            continue;
        }
        // Each character is converted on its own, so one unconvertible character is dropped
        // without losing its neighbours.
        const std::string utf8 = QString(c).toStdString();
        const std::string byte = Utf8ToCp1254(utf8);
        // A result that is not exactly one byte counts as unconvertible. So does a '?' that came
        // from any character other than '?' itself. A typed '?' gives the byte '?' and is kept.
        if (byte.size() != 1 || (byte[0] == '?' && c != QLatin1Char('?'))) {
            ++in.unsupported;
            continue;
        }
        in.chars += byte;
    }
    return in;
}
