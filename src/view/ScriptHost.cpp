/*
 * Implements the script-driven host, where each beep, message box and dialog becomes one event
 * line through Emit. Emit appends the line to events and also writes it to the optional stream.
 * Message boxes and dialogs take queued answers in first-in, first-out order through NextAnswer,
 * so a script must queue answers in the order the prompts come. A dialog with dialogHandler set
 * takes no queued answer. QuotedText escapes captions and texts so that each event stays on one
 * line.
 */
#include "view/ScriptHost.h"

void ScriptHost::Emit(std::string line) {
    if (out_ != nullptr) *out_ << line << '\n';
    // The line is written to the stream before it is moved into events, since a moved-from string
    // may be empty.
    events.push_back(std::move(line));
}

std::optional<ScriptAnswer> ScriptHost::NextAnswer() {
    if (answers_.empty()) return std::nullopt;
    ScriptAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

void ScriptHost::Beep(int frequency, int milliseconds) {
    Emit("beep " + std::to_string(frequency) + " " + std::to_string(milliseconds));
}

MessageAnswer ScriptHost::MessageBox(const std::string& caption, const std::string& text,
                                     MessageIcon, MessageButtons buttons) {
    Emit("message " + QuotedText(caption) + " " + QuotedText(text));
    std::optional<ScriptAnswer> a = NextAnswer();
    // Ok and Yes count as positive; No, Cancel and an empty queue all count as negative.
    const bool positive = a && (*a == ScriptAnswer::Yes || *a == ScriptAnswer::Ok);
    switch (buttons) {
        case MessageButtons::Ok:
            // A box with OK alone still takes a queued answer, whatever it is.
            return MessageAnswer::Ok;
        case MessageButtons::OkCancel:
            return positive ? MessageAnswer::Ok : MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return positive ? MessageAnswer::Yes : MessageAnswer::No;
        case MessageButtons::YesNoCancel:
            // Example: with a queued No the result is No; with an empty queue it is Cancel, not
            // No.
            if (!a || *a == ScriptAnswer::Cancel) return MessageAnswer::Cancel;
            return positive ? MessageAnswer::Yes : MessageAnswer::No;
    }
    // Reached only for a value outside the listed enumerators.
    return MessageAnswer::Cancel;
}

DialogResult ScriptHost::RunDialog(DialogLogic& dialog) {
    DialogResult result = DialogResult::Cancel;
    // The handler takes precedence and leaves the answer queue untouched.
    if (dialogHandler) {
        result = dialogHandler(dialog);
    } else if (std::optional<ScriptAnswer> a = NextAnswer()) {
        result = *a == ScriptAnswer::Ok || *a == ScriptAnswer::Yes ? DialogResult::Ok
                                                                   : DialogResult::Cancel;
    }
    // The line is emitted after the result is decided, so it records the outcome rather than the
    // request.
    Emit("dialog " + QuotedText(std::string(dialog.Caption())) +
         (result == DialogResult::Ok ? " ok" : " cancel"));
    return result;
}

std::string QuotedText(const std::string& text) {
    // Other characters are copied unchanged; for example a"b becomes "a\"b" in quotes.
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}
