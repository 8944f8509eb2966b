// Qt's PDF, SVG and PNG writers stream into an OutputFile through this
// device, so that pictures and printed pages reach the disk the same checked
// way as every other output of the program.
#pragma once

#include <QIODevice>

class OutputFile;

class OutputDevice : public QIODevice {
public:
    // Opened for writing at once. `file` must be open and outlive the device.
    explicit OutputDevice(OutputFile& file);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Every byte is passed on; a failed write is kept by the file and reported
    // by its Commit. Qt's writers are told it succeeded, so that none of them
    // takes its own error path (the PNG writer leaks on it).
    qint64 writeData(const char* data, qint64 size) override;

private:
    OutputFile& file_;
};
