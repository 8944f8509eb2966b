// The TrueType file's frame: big-endian numbers, the table directory and its
// check sums. Shared by the fonts the program writes (the picture font, the
// text fonts with a direct character map).
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstdint>
#include <map>

// Big-endian output.
class FontBytes {
public:
    void U8(unsigned v) { data_.append(static_cast<char>(v & 0xff)); }
    void U16(unsigned v) {
        U8(v >> 8);
        U8(v);
    }
    void I16(int v) {
        U16(static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    void U32(std::uint32_t v) {
        U16(v >> 16);
        U16(v & 0xffff);
    }
    void Tag(const char* tag) { data_.append(tag, 4); }
    void Pad4() {
        while (data_.size() % 4 != 0) U8(0);
    }
    void Append(const QByteArray& more) { data_.append(more); }
    void PutU32At(qsizetype at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) data_[at + k] = static_cast<char>((v >> (24 - 8 * k)) & 0xff);
    }
    qsizetype Size() const { return data_.size(); }
    const QByteArray& Data() const { return data_; }

private:
    QByteArray data_;
};

// Big-endian input; 0 past the end.
unsigned ReadU16(const QByteArray& data, qsizetype at);
std::uint32_t ReadU32(const QByteArray& data, qsizetype at);

// A font file of these tables (tag → contents), in tag order, with the
// directory, every check sum and the head table's check sum adjustment: the
// core's AssembleFontFile, for Qt's byte arrays.
QByteArray AssembleFont(const std::map<QByteArray, QByteArray>& tables);

// The tables of a font file by tag; empty when it is no TrueType font.
std::map<QByteArray, QByteArray> FontTables(const QByteArray& font);

// The table `tag` (four characters) of the TrueType font in `file`, read from
// its table directory alone; empty when the file has no such table or is no
// font.
QByteArray ReadFontTable(QIODevice& file, const char* tag);
