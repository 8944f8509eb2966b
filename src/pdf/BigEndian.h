// Big-endian numbers in font files: reading with every access checked
// against the end of the data, and writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A view of bytes read as big-endian numbers; a read past the end gives 0
// and marks the view as overrun, so that a parser checks once at the end.
class BigEndianReader {
public:
    BigEndianReader() = default;
    explicit BigEndianReader(std::string_view data) : data_(data) {}

    std::size_t Size() const { return data_.size(); }
    bool Has(std::size_t at, std::size_t length) const {
        return at <= data_.size() && length <= data_.size() - at;
    }
    std::uint8_t U8(std::size_t at) const {
        if (!Has(at, 1)) return Overrun();
        return static_cast<std::uint8_t>(data_[at]);
    }
    std::uint16_t U16(std::size_t at) const {
        if (!Has(at, 2)) return Overrun();
        return static_cast<std::uint16_t>(Byte(at) << 8 | Byte(at + 1));
    }
    std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        if (!Has(at, 4)) return Overrun();
        return static_cast<std::uint32_t>(Byte(at)) << 24 |
               static_cast<std::uint32_t>(Byte(at + 1)) << 16 |
               static_cast<std::uint32_t>(Byte(at + 2)) << 8 | Byte(at + 3);
    }
    // The bytes [at, at + length), or an empty view when they run past the end.
    std::string_view Slice(std::size_t at, std::size_t length) const {
        if (!Has(at, length)) return Overrun(), std::string_view();
        return data_.substr(at, length);
    }
    bool Overran() const { return overran_; }

private:
    unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(data_[at]); }
    std::uint8_t Overrun() const {
        overran_ = true;
        return 0;
    }

    std::string_view data_;
    mutable bool overran_ = false;
};

// Appends big-endian numbers to a string.
class BigEndianWriter {
public:
    void U8(unsigned v) { data_.push_back(static_cast<char>(v & 0xff)); }
    void U16(unsigned v) {
        U8(v >> 8);
        U8(v);
    }
    void I16(int v) { U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
    void U32(std::uint32_t v) {
        U16(v >> 16);
        U16(v & 0xffff);
    }
    void Bytes(std::string_view bytes) { data_.append(bytes); }
    void Pad4() {
        while (data_.size() % 4 != 0) U8(0);
    }
    void PutU16At(std::size_t at, unsigned v) {
        data_[at] = static_cast<char>((v >> 8) & 0xff);
        data_[at + 1] = static_cast<char>(v & 0xff);
    }
    void PutU32At(std::size_t at, std::uint32_t v) {
        PutU16At(at, v >> 16);
        PutU16At(at + 2, v & 0xffff);
    }
    std::size_t Size() const { return data_.size(); }
    std::string& Data() { return data_; }

private:
    std::string data_;
};
