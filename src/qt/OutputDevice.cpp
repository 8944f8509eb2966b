/*
 * Opens itself for writing at once and passes every written byte to the OutputFile, always
 * reporting the full size as written.
 */
#include "qt/OutputDevice.h"

#include <string_view>

#include "model/OutputFile.h"

OutputDevice::OutputDevice(OutputFile& file) : file_(file) {
    open(QIODevice::WriteOnly);
}

qint64 OutputDevice::writeData(const char* data, qint64 size) {
    file_.Write(std::string_view(data, static_cast<std::size_t>(size)));
    return size;
}
