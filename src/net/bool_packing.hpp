#pragma once
// Flags packed into integers for the wire: element i of a bool array is bit i.
// Unpacking always gives 32 elements; callers read the ones they packed.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

inline std::int32_t GetIntFromBitArray(std::span<const bool> bits) {
    if (bits.size() > 32)
        throw std::invalid_argument("Argument linkLength shall be at most 32 bits.");
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) v |= 1u << i;
    return static_cast<std::int32_t>(v);
}
inline std::uint8_t GetByteFromBoolArray(std::span<const bool> bools) {
    return static_cast<std::uint8_t>(GetIntFromBitArray(bools));
}
inline std::int16_t GetShortFromBoolArray(std::span<const bool> bools) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(GetIntFromBitArray(bools)));
}
inline std::array<bool, 32> BoolArrayFromInt(std::int32_t value) {
    std::array<bool, 32> out{};
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 32; ++i) out[i] = ((u >> i) & 1u) != 0;
    return out;
}
inline std::array<bool, 32> GetBoolArrayFromShort(std::int16_t s) {
    return BoolArrayFromInt(s);
}
inline std::array<bool, 32> GetBoolArrayFromByte(std::uint8_t b) {
    return BoolArrayFromInt(b);
}
