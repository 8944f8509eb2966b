// Doubles of the playback ports: a sequencer that records what it was given
// (and the file's bytes while it was open) and a stop window that returns at once.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileChooser.h"
#include "platform/Sequencer.h"

struct FakeSequencer : Sequencer {
    SequencerStatus openResult;  // what Open answers
    std::vector<std::string> calls;
    std::string path;
    std::string bytes;  // the file as it was when opened
    bool playing = false;
    long tick = -1;  // what CurrentTick answers

    SequencerStatus Open(const std::string& p) override {
        calls.push_back("open");
        path = p;
        std::ifstream in(p, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        return openResult;
    }
    SequencerStatus Play() override {
        calls.push_back("play");
        playing = true;
        return {};
    }
    bool IsPlaying() const override { return playing; }
    void Stop() override {
        calls.push_back("stop");
        playing = false;
    }
    void Close() override {
        calls.push_back("close");
        playing = false;
    }
    long CurrentTick() const override { return tick; }
};

struct FakeStopWindow : StopWindow {
    int shown = 0;
    void WaitWhilePlaying(Sequencer&) override { ++shown; }
};

struct FakeFileChooser : FileChooser {
    std::optional<std::string> answer;
    std::vector<SaveFileRequest> requests;
    std::optional<std::string> ChooseSaveFile(const SaveFileRequest& r) override {
        requests.push_back(r);
        return answer;
    }
};
