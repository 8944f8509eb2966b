// Recording doubles of the ports, for tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Beeper.h"
#include "platform/Prompter.h"

// Appends each beep's frequency and duration in call order.
struct RecordingBeeper : Beeper {
    struct Beep_ {
        int frequency;
        int milliseconds;
    };
    std::vector<Beep_> beeps;
    void Beep(int frequency, int milliseconds) override { beeps.push_back({frequency, milliseconds}); }
};

struct RecordingPrompter : Prompter {
    struct Message {
        std::string caption, text;
        MessageIcon icon;
        MessageButtons buttons;
    };
    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;  // answers to give, in order; Ok/Cancel once empty
    MessageAnswer MessageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override {
        // Every call is recorded, including those answered from the queue.
        messages.push_back({caption, text, icon, buttons});
        if (!answers.empty()) {
            MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        // When the queue is empty, an Ok-only box returns Ok and any other button set returns
        // Cancel.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
};
