#pragma once
// Numbers that must differ between machines and between runs: the host's fresh
// seed for the next level, the number of a game it hosts, the ids a peer hands
// out that others must not guess. They come from the system's random source,
// never from a seeded stream: a seed would make them repeat from run to run, and
// a peer that knew it could predict them. A number drawn here reaches the other
// peers only as a value the deciding peer sends them; nothing every peer draws
// for itself and must agree on is drawn here (that is what Randomf and the
// engine's seeded streams are for).

#include <cstddef>
#include <cstdint>
#include <string>

struct FreshRandom {
    // 32 bits from the system's random source.
    static std::uint32_t Bits();
    // An integer in [minInclusive, maxExclusive), every one as likely;
    // minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // `digits` lower-case hexadecimal digits.
    static std::string Hex(std::size_t digits);
};
