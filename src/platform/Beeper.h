// Port: the tone a refused action sounds.
#pragma once

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep(int frequency, int milliseconds) = 0;
};
