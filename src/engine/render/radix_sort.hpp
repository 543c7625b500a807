#pragma once
// A stable sort by unsigned keys of one or more 64-bit words (the first word the
// most significant), one counting pass per key byte that is not the same in all
// elements. A frame's draw items share most of their key bytes, so this is a few
// passes where a comparison sort would take many comparisons each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T, std::size_t Words, class KeyOf>
void RadixSort(std::vector<T>& items, std::vector<T>& scratch, KeyOf keyOf) {
    const std::size_t n = items.size();
    if (n < 2) return;
    std::array<std::uint64_t, Words> varying{};
    const std::array<std::uint64_t, Words> first = keyOf(items[0]);
    for (const T& t : items) {
        const std::array<std::uint64_t, Words> k = keyOf(t);
        for (std::size_t w = 0; w < Words; ++w) varying[w] |= k[w] ^ first[w];
    }
    scratch.resize(n);
    for (std::size_t w = Words; w-- > 0;) {
        for (unsigned shift = 0; shift < 64; shift += 8) {
            if (((varying[w] >> shift) & 0xFF) == 0) continue;
            std::array<std::size_t, 256> start{};
            for (const T& t : items) ++start[(keyOf(t)[w] >> shift) & 0xFF];
            std::size_t sum = 0;
            for (std::size_t& s : start) {
                const std::size_t c = s;
                s = sum;
                sum += c;
            }
            for (const T& t : items) scratch[start[(keyOf(t)[w] >> shift) & 0xFF]++] = t;
            items.swap(scratch);
        }
    }
}

}  // namespace engine
