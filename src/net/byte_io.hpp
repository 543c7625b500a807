#pragma once
// Little-endian writing and bounds-checked reading of the wire's primitive forms.
// The reader never reads past its bytes: every read checks what is left first and
// raises WireError otherwise. Texts and counted items have upper bounds of their
// own, whatever the size of the message.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire_error.hpp"

class ObjectResolver;

namespace wire {
// The longest text on the wire, in UTF-8 bytes; longer ones are refused when
// written and when read.
inline constexpr std::size_t kMaxTextBytes = std::size_t{1} << 16;
// The most items an array or a byte array holds.
inline constexpr std::size_t kMaxCount = std::size_t{1} << 20;
}  // namespace wire

class WireWriter {
  public:
    explicit WireWriter(const ObjectResolver* resolver = nullptr) : resolver_(resolver) {}

    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void Bool(bool v) { bytes_.push_back(v ? 1 : 0); }
    void I16(std::int16_t v) { Little(static_cast<std::uint16_t>(v)); }
    void U16(std::uint16_t v) { Little(v); }
    void I32(std::int32_t v) { Little(static_cast<std::uint32_t>(v)); }
    void U32(std::uint32_t v) { Little(v); }
    void I64(std::int64_t v) { Little(static_cast<std::uint64_t>(v)); }
    void U64(std::uint64_t v) { Little(v); }
    void F32(float v) { Little(std::bit_cast<std::uint32_t>(v)); }
    void F64(double v) { Little(std::bit_cast<std::uint64_t>(v)); }
    void Raw(std::span<const std::uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    // Byte count in 7-bit groups, low group first, then the UTF-8 bytes.
    void Text(std::string_view s);
    // One UTF-16 code unit as UTF-8; a lone surrogate becomes U+FFFD.
    void Char(char16_t c);

    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    const ObjectResolver* resolver() const { return resolver_; }

  private:
    template <class U>
    void Little(U v) {
        std::uint8_t b[sizeof(U)];
        for (std::size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
        bytes_.insert(bytes_.end(), b, b + sizeof(U));
    }

    std::vector<std::uint8_t> bytes_;
    const ObjectResolver* resolver_;
};

class WireReader {
  public:
    explicit WireReader(std::span<const std::uint8_t> data,
                        const ObjectResolver* resolver = nullptr)
        : data_(data), resolver_(resolver) {}

    std::uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }
    bool Bool() { return U8() != 0; }
    std::int16_t I16() { return static_cast<std::int16_t>(Little<std::uint16_t>()); }
    std::uint16_t U16() { return Little<std::uint16_t>(); }
    std::int32_t I32() { return static_cast<std::int32_t>(Little<std::uint32_t>()); }
    std::uint32_t U32() { return Little<std::uint32_t>(); }
    std::int64_t I64() { return static_cast<std::int64_t>(Little<std::uint64_t>()); }
    std::uint64_t U64() { return Little<std::uint64_t>(); }
    float F32() { return std::bit_cast<float>(Little<std::uint32_t>()); }
    double F64() { return std::bit_cast<double>(Little<std::uint64_t>()); }
    std::span<const std::uint8_t> Raw(std::size_t n) {
        Need(n);
        auto out = data_.subspan(pos_, n);
        pos_ += n;
        return out;
    }
    std::string Text();
    char16_t Char();

    // A count read from the data, checked against what is left (each counted
    // item takes at least `minItemBytes` bytes) and against wire::kMaxCount.
    std::size_t Count(std::size_t minItemBytes);

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }
    const ObjectResolver* resolver() const { return resolver_; }

    // Nesting depth of records being read, bounded so that hostile data cannot
    // exhaust the stack.
    static constexpr int kMaxDepth = 32;
    int& depth() { return depth_; }

  private:
    void Need(std::size_t n) const {
        if (n > remaining()) throw WireError("The record ends before its data.");
    }
    template <class U>
    U Little() {
        Need(sizeof(U));
        U v = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i)
            v |= static_cast<U>(static_cast<U>(data_[pos_ + i]) << (8 * i));
        pos_ += sizeof(U);
        return v;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    const ObjectResolver* resolver_;
    int depth_ = 0;
};
