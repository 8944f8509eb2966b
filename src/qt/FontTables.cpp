/*
 * Reads and assembles TrueType files in Qt byte arrays. FontTables splits a whole file into its
 * tables using the 12-byte header and the 16-byte directory entries. ReadFontTable reads the
 * directory from a device and then seeks to one table. AssembleFont converts to std::string and
 * back around the core assembler.
 */
#include "qt/FontTables.h"

#include <string>

#include "pdf/TrueTypeFont.h"

unsigned ReadU16(const QByteArray& data, qsizetype at) {
    auto byte = [&](qsizetype i) {
        return i >= 0 && i < data.size() ? static_cast<unsigned>(static_cast<std::uint8_t>(data[i]))
                                         : 0u;
    };
    // Bytes outside the array read as 0, so a short buffer gives partial values instead of
    // out-of-range access.
    return byte(at) << 8 | byte(at + 1);
}

std::uint32_t ReadU32(const QByteArray& data, qsizetype at) {
    return static_cast<std::uint32_t>(ReadU16(data, at)) << 16 | ReadU16(data, at + 2);
}

QByteArray AssembleFont(const std::map<QByteArray, QByteArray>& tables) {
    std::map<std::string, std::string> plain;
    for (const auto& [tag, data] : tables) plain.emplace(tag.toStdString(), data.toStdString());
    const std::string font = AssembleFontFile(plain);
    return QByteArray(font.data(), static_cast<qsizetype>(font.size()));
}

std::map<QByteArray, QByteArray> FontTables(const QByteArray& font) {
    std::map<QByteArray, QByteArray> tables;
    // The two accepted version tags are the TrueType ones; any other, or a file shorter than the
    // header, yields an empty map.
    if (font.size() < 12 || (ReadU32(font, 0) != 0x00010000 && font.left(4) != "true")) return {};
    const unsigned count = ReadU16(font, 4);
    for (unsigned i = 0; i < count; ++i) {
        // Directory entries start after the 12-byte header and hold tag, check sum, offset and
        // length. For example, entry i=1 starts at 28, with its offset at 36 and its length at 40.
        const qsizetype entry = 12 + 16 * static_cast<qsizetype>(i);
        if (entry + 16 > font.size()) return {};
        const std::uint32_t offset = ReadU32(font, entry + 8);
        const std::uint32_t length = ReadU32(font, entry + 12);
        // If any single entry points outside the file, the whole result is empty, not partial.
        if (static_cast<qsizetype>(offset) + static_cast<qsizetype>(length) > font.size())
            return {};
        // Uses map assignment, so if a tag repeats, the later entry replaces the earlier one.
        tables[font.mid(entry, 4)] = font.mid(offset, length);
    }
    return tables;
}

QByteArray ReadFontTable(QIODevice& file, const char* tag) {
    if (!file.seek(0)) return {};
    const QByteArray header = file.read(12);
    if (header.size() != 12) return {};
    const unsigned count = ReadU16(header, 4);
    const QByteArray directory = file.read(16 * static_cast<qint64>(count));
    if (directory.size() != 16 * static_cast<qsizetype>(count)) return {};
    for (unsigned i = 0; i < count; ++i) {
        // The first entry with a matching tag is used; `tag` must have at least four characters.
        if (directory.mid(16 * i, 4) != QByteArray(tag, 4)) continue;
        const std::uint32_t offset = ReadU32(directory, 16 * i + 8);
        const std::uint32_t length = ReadU32(directory, 16 * i + 12);
        if (!file.seek(offset)) return {};
        QByteArray table = file.read(length);
        // A table cut short by the end of the file gives an empty array.
        return table.size() == static_cast<qsizetype>(length) ? table : QByteArray();
    }
    return {};
}
