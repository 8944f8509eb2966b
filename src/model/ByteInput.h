// Reading primitives of the score file. Every failed read records the section
// being read in the document's loadError (the first failure wins).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ByteInput {
public:
    ByteInput(std::string_view data, int& loadError) : data_(data), loadError_(loadError) {}

    void SetSection(int section) { section_ = section; }
    bool Ok() const { return loadError_ == 0; }
    // Records the current section as failed at the byte just read; always
    // returns false.
    bool Fail() { return FailAt(pos_ > 0 ? pos_ - 1 : 0); }
    // The same at a given byte offset (the data's size: its end).
    bool FailAt(std::size_t offset) {
        if (loadError_ == 0) {
            loadError_ = section_;
            failedAt_ = offset;
        }
        return false;
    }

    bool ReadByte(std::uint8_t& b) {
        if (pos_ >= data_.size()) return FailAt(data_.size());
        b = static_cast<std::uint8_t>(data_[pos_++]);
        return true;
    }
    // Reads one byte and checks it.
    bool Expect(std::uint8_t want) {
        std::uint8_t b = 0;
        return ReadByte(b) && (b == want || Fail());
    }
    bool ReadCRLF() { return Expect('\r') && Expect('\n'); }
    bool ReadQuoteStart() { return ReadCRLF() && Expect('"'); }

    // The bytes up to (not including) the next double quote, which is
    // consumed; at the end of the data, an empty text.
    std::string ReadString() {
        std::size_t end = data_.find('"', pos_);
        if (end == std::string_view::npos) {
            pos_ = data_.size();
            return {};
        }
        std::string text(data_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return text;
    }

    // n characters of decimal digits, after a sign byte for a signed field.
    // The digits are not checked to be '0'..'9': the writer's output for
    // values outside the digits (-1 in two digits is "0/") reads back exactly.
    // Only the first byte can carry a value above 9 or below -9, though; a
    // later byte outside '0' - 9 .. '9' is no number the writer makes, and its
    // value could not be written back, so it is refused.
    bool ReadNumber(int digits, bool isSigned, int& value) {
        int sign = 1;
        value = 0;
        std::uint8_t b = 0;
        if (isSigned) {
            if (!ReadByte(b)) return false;
            if (b == '-')
                sign = -1;
            else if (b != '+')
                return Fail();
        }
        for (int i = 0; i < digits; ++i) {
            if (!ReadByte(b)) return false;
            int digit = static_cast<int>(b) - '0';
            if (i > 0 && (digit < -9 || digit > 9)) return Fail();
            value = value * 10 + digit;
        }
        value *= sign;
        return true;
    }

    std::size_t Position() const { return pos_; }
    // Where the first failure was recorded.
    std::size_t FailedAt() const { return failedAt_; }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
    std::size_t failedAt_ = 0;
    int section_ = 1;
    int& loadError_;
};
