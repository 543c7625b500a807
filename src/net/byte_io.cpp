/*
 * Holds the less frequent paths of the wire writer and reader: growing the buffer, long texts,
 * single characters and the nesting limit. Each form written here has a reading counterpart that
 * refuses malformed bytes with a WireError.
 */
#include "net/byte_io.hpp"

#include <algorithm>

void WireWriter::Grow(std::size_t n) {
    // Room the buffer holds already beyond its size is used first; only then
    // does it double.
    const std::size_t need = size_ + n;
    const std::size_t have = room_.capacity();
    // An empty writer starts with 64 bytes. Full at 64, one more byte gives 128, while 100 more
    // give the 164 needed.
    room_.resize(need <= have ? have : std::max({need, 2 * have, std::size_t{64}}));
}

// The length is checked before anything is written. For 300 bytes the prefix is 0xAC 0x02: the low
// seven bits with the continue bit, then 2.
void WireWriter::LongText(std::string_view s) {
    std::size_t n = s.size();
    if (n > wire::kMaxTextBytes) throw WireError("Text too long for the wire.");
    while (n >= 0x80) {
        U8(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    Raw({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

void WireWriter::Char(char16_t c) {
    std::uint32_t u = c;
    // A surrogate half has no UTF-8 form of its own, and the reader refuses one.
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    if (u < 0x80) {
        U8(static_cast<std::uint8_t>(u));
    } else if (u < 0x800) {
        U8(static_cast<std::uint8_t>(0xC0 | (u >> 6)));
        U8(static_cast<std::uint8_t>(0x80 | (u & 0x3F)));
    } else {
        U8(static_cast<std::uint8_t>(0xE0 | (u >> 12)));
        U8(static_cast<std::uint8_t>(0x80 | ((u >> 6) & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | (u & 0x3F)));
    }
}

std::size_t WireReader::LongTextLength() {
    std::uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) throw WireError("Text length is malformed.");
        std::uint8_t b = U8();
        // The fifth byte may add three bits and may not continue, which keeps the length within 31
        // bits.
        if (shift == 28 && (b & 0xF8) != 0) throw WireError("Text length is malformed.");
        n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (n > wire::kMaxTextBytes) throw WireError("A text is longer than the wire allows.");
    return n;
}

// Accepts one to three bytes and refuses longer forms than needed: 0xC0 0x80 would decode to 0,
// which fits in one byte.
char16_t WireReader::Char() {
    std::uint8_t b0 = U8();
    if (b0 < 0x80) return b0;
    auto cont = [this] {
        std::uint8_t b = U8();
        if ((b & 0xC0) != 0x80) throw WireError("A character is not valid UTF-8.");
        return static_cast<std::uint32_t>(b & 0x3F);
    };
    std::uint32_t u;
    if ((b0 & 0xE0) == 0xC0) {
        u = (static_cast<std::uint32_t>(b0 & 0x1F) << 6) | cont();
        if (u < 0x80) throw WireError("A character is not valid UTF-8.");
    } else if ((b0 & 0xF0) == 0xE0) {
        u = static_cast<std::uint32_t>(b0 & 0x0F) << 12;
        // Separate statements fix the order in which the two bytes are read.
        u |= cont() << 6;
        u |= cont();
        if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
            throw WireError("A character is not valid UTF-8.");
    } else {
        throw WireError("A character is not one UTF-16 code unit.");
    }
    return static_cast<char16_t>(u);
}

void WireReader::Nested::TooDeep() {
    // The constructor throws, so the destructor will not run; the level is taken back here.
    --depth_;
    throw WireError("Records are nested too deep.");
}
