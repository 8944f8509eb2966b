// Port: a player of Standard MIDI Files, and the window that waits while one
// plays.
#pragma once

#include <string>

// The result of a sequencer operation: code 0, or an error code with a text
// the caller can show.
struct SequencerStatus {
    int code = 0;
    std::string message;
    bool Ok() const { return code == 0; }
};

class Sequencer {
public:
    virtual ~Sequencer() = default;
    // Prepares the file at `path` for playing.
    virtual SequencerStatus Open(const std::string& path) = 0;
    // Starts playing the opened file and returns at once.
    virtual SequencerStatus Play() = 0;
    // True until the file has played to its end or has been stopped.
    virtual bool IsPlaying() const = 0;
    // Stops at once; every sound ends.
    virtual void Stop() = 0;
    // Stops and lets go of the file and the device.
    virtual void Close() = 0;
    // Where the playing file has got to, in its ticks; -1 when not known.
    virtual long CurrentTick() const { return -1; }
};

// Port: the modal window shown while a file plays; it returns when the user
// closes it (when the music has ended, or to stop it early).
class StopWindow {
public:
    virtual ~StopWindow() = default;
    virtual void WaitWhilePlaying(Sequencer& sequencer) = 0;
};
