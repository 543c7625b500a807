/*
 * Converts IPv4 addresses between dotted text, four bytes in written order and a 32-bit number;
 * Parse reads back whatever ToString writes.
 */
#include "engine/net/lan_types.hpp"

#include <charconv>

namespace engine::net {

std::optional<IPv4> IPv4::Parse(std::string_view text) {
    IPv4 out;
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != '.') return std::nullopt;
            ++pos;
        }
        const char* begin = text.data() + pos;
        const char* end = text.data() + text.size();
        // The end test comes first, so "1.2.3." is refused without reading past the text.
        if (begin == end || *begin < '0' || *begin > '9') return std::nullopt;
        unsigned value = 0;
        auto [stop, ec] = std::from_chars(begin, end, value);
        // Leading zeros stay decimal: "001" gives 1, but "0001" is refused for its length.
        if (ec != std::errc() || value > 255 || stop - begin > 3) return std::nullopt;
        out.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
        pos = static_cast<std::size_t>(stop - text.data());
    }
    if (pos != text.size()) return std::nullopt;
    return out;
}

std::uint32_t IPv4::AsUint() const {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Each cast keeps only the low eight bits of its shifted value.
IPv4 IPv4::FromUint(std::uint32_t v) {
    return IPv4{{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                 static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)}};
}

std::string IPv4::ToString() const {
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
           std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
}

}  // namespace engine::net
