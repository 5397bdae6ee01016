// ByteRecord: the game's one reader and writer of fixed-size little-endian save records.
// A writer fills a byte buffer field by field; a reader takes fields off a buffer and
// reports, instead of reading past its end, that the record was short.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ByteRecordWriter {
public:
    void u8(uint8_t value) { bytes_.push_back(value); }
    void i8(int8_t value) { u8(static_cast<uint8_t>(value)); }
    // The low 16 bits.
    void i16(int32_t value)
    {
        const auto v = static_cast<uint32_t>(value);
        bytes_.push_back(static_cast<uint8_t>(v));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void f32(float value) { i32(std::bit_cast<int32_t>(value)); }
    void i32(int32_t value)
    {
        const auto v = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<uint8_t>(v >> shift));
    }
    void raw(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    [[nodiscard]] const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

class ByteRecordReader {
public:
    explicit ByteRecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t u8() { return take(1) ? bytes_[at_ - 1] : 0; }
    int8_t i8() { return static_cast<int8_t>(u8()); }
    // Sign-extended.
    int16_t i16()
    {
        if (!take(2))
            return 0;
        return static_cast<int16_t>(uint16_t(bytes_[at_ - 2]) | uint16_t(bytes_[at_ - 1] << 8));
    }
    float f32() { return std::bit_cast<float>(i32()); }
    int32_t i32()
    {
        if (!take(4))
            return 0;
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v |= uint32_t(bytes_[at_ - 4 + i]) << (8 * i);
        return static_cast<int32_t>(v);
    }
    void raw(std::span<uint8_t> out)
    {
        if (!take(out.size()))
            return;
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = bytes_[at_ - out.size() + i];
    }
    // Every field so far lay inside the buffer.
    [[nodiscard]] bool ok() const { return ok_; }

private:
    bool take(size_t n)
    {
        if (!ok_ || bytes_.size() - at_ < n) {
            ok_ = false;
            return false;
        }
        at_ += n;
        return true;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};
