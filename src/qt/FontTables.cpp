#include "qt/FontTables.h"

namespace {

std::uint32_t CheckSum(const QByteArray& table) {
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) sum += ReadU32(table, i);
    return sum;
}

}  // namespace

unsigned ReadU16(const QByteArray& data, qsizetype at) {
    auto byte = [&](qsizetype i) {
        return i >= 0 && i < data.size() ? static_cast<unsigned>(static_cast<std::uint8_t>(data[i]))
                                         : 0u;
    };
    return byte(at) << 8 | byte(at + 1);
}

std::uint32_t ReadU32(const QByteArray& data, qsizetype at) {
    return static_cast<std::uint32_t>(ReadU16(data, at)) << 16 | ReadU16(data, at + 2);
}

QByteArray AssembleFont(const std::map<QByteArray, QByteArray>& tables) {
    const auto count = static_cast<unsigned>(tables.size());
    unsigned power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    FontBytes font;
    font.U32(0x00010000);
    font.U16(count);
    font.U16(16 * power);  // search range
    font.U16(log2);
    font.U16(16 * count - 16 * power);
    qsizetype offset = 12 + 16 * static_cast<qsizetype>(count);
    qsizetype headOffset = -1;
    for (const auto& [tag, data] : tables) {
        font.Tag(tag.constData());
        font.U32(CheckSum(data));
        font.U32(static_cast<std::uint32_t>(offset));
        font.U32(static_cast<std::uint32_t>(data.size()));
        if (tag == "head") headOffset = offset;
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, data] : tables) {
        font.Append(data);
        font.Pad4();
    }
    if (headOffset >= 0) {
        font.PutU32At(headOffset + 8, 0);
        QByteArray whole = font.Data();
        font.PutU32At(headOffset + 8, 0xB1B0AFBA - CheckSum(whole));
    }
    return font.Data();
}

std::map<QByteArray, QByteArray> FontTables(const QByteArray& font) {
    std::map<QByteArray, QByteArray> tables;
    if (font.size() < 12 || (ReadU32(font, 0) != 0x00010000 && font.left(4) != "true")) return {};
    const unsigned count = ReadU16(font, 4);
    for (unsigned i = 0; i < count; ++i) {
        const qsizetype entry = 12 + 16 * static_cast<qsizetype>(i);
        if (entry + 16 > font.size()) return {};
        const std::uint32_t offset = ReadU32(font, entry + 8);
        const std::uint32_t length = ReadU32(font, entry + 12);
        if (static_cast<qsizetype>(offset) + static_cast<qsizetype>(length) > font.size())
            return {};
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
        if (directory.mid(16 * i, 4) != QByteArray(tag, 4)) continue;
        const std::uint32_t offset = ReadU32(directory, 16 * i + 8);
        const std::uint32_t length = ReadU32(directory, 16 * i + 12);
        if (!file.seek(offset)) return {};
        QByteArray table = file.read(length);
        return table.size() == static_cast<qsizetype>(length) ? table : QByteArray();
    }
    return {};
}
