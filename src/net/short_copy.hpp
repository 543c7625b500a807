#pragma once
// Up to 128 bytes copied as two runs of a fixed length that overlap where the
// count is not the run's, rather than by a library call for a count known only
// at run time: a record's image, a call's argument bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace wire {

namespace detail {
// A machine word or a 16-byte register: a copy of one is a single load and store,
// never the string instructions the compiler may pick for a block of memory
// (slow to start on this processor).
template <std::size_t K>
struct Piece {
    using type = std::uint8_t __attribute__((vector_size(16)));
};
template <>
struct Piece<8> {
    using type = std::uint64_t;
};
template <>
struct Piece<4> {
    using type = std::uint32_t;
};

// Piece `I` of `N` of the first and of the last run of `K` bytes: each piece
// is a value of its own (in a register), all loaded before any is stored.
template <class P, std::size_t K, std::size_t I, std::size_t N>
[[gnu::always_inline]] inline void CopyPieces(std::uint8_t* to, const std::uint8_t* from,
                                              std::size_t n) {
    if constexpr (I < N) {
        P head;
        P tail;
        std::memcpy(&head, from + I * sizeof(P), sizeof(P));
        std::memcpy(&tail, from + n - K + I * sizeof(P), sizeof(P));
        CopyPieces<P, K, I + 1, N>(to, from, n);
        std::memcpy(to + I * sizeof(P), &head, sizeof(P));
        std::memcpy(to + n - K + I * sizeof(P), &tail, sizeof(P));
    }
}

// The first and the last `K` of `n` bytes (K <= n <= 2K).
template <std::size_t K>
[[gnu::always_inline]] inline void CopyTwoRuns(std::uint8_t* to, const std::uint8_t* from,
                                               std::size_t n) {
    using P = typename Piece<K>::type;
    CopyPieces<P, K, 0, K / sizeof(P)>(to, from, n);
}
}  // namespace detail

// `n` is at most 128; the two ranges do not overlap.
[[gnu::always_inline]] inline void CopyShortRun(std::uint8_t* to, const std::uint8_t* from,
                                                std::size_t n) {
    // Each run is copied inline: made a lambda, the longest was called out of
    // line with its captures in memory, and copied as a block, the compiler
    // used string instructions for it.
    if (n >= 64) {
        detail::CopyTwoRuns<64>(to, from, n);
    } else if (n >= 32) {
        detail::CopyTwoRuns<32>(to, from, n);
    } else if (n >= 16) {
        detail::CopyTwoRuns<16>(to, from, n);
    } else if (n >= 8) {
        detail::CopyTwoRuns<8>(to, from, n);
    } else if (n >= 4) {
        detail::CopyTwoRuns<4>(to, from, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

// `n` bytes in 16-byte pieces, each at a multiple of 16 from the start, the last
// one running past `n` to the next multiple: `from` must have that many bytes to
// read and `to` that much room (at most 128). Bytes read back soon after in pieces
// that lie within one of these each come straight from the store that wrote
// them, where a piece written over two stores (two runs that overlap) has to
// wait until both are in the cache.
[[gnu::always_inline]] inline void CopyInSixteens(std::uint8_t* to, const std::uint8_t* from,
                                                  std::size_t n) {
    using P = detail::Piece<16>::type;
    auto piece = [&](std::size_t i) {
        P v;
        std::memcpy(&v, from + 16 * i, 16);
        std::memcpy(to + 16 * i, &v, 16);
    };
    // Each piece its own step: as a loop the compiler could make it a library call.
    switch ((n + 15) / 16) {
        case 8:
            piece(7);
            [[fallthrough]];
        case 7:
            piece(6);
            [[fallthrough]];
        case 6:
            piece(5);
            [[fallthrough]];
        case 5:
            piece(4);
            [[fallthrough]];
        case 4:
            piece(3);
            [[fallthrough]];
        case 3:
            piece(2);
            [[fallthrough]];
        case 2:
            piece(1);
            [[fallthrough]];
        case 1:
            piece(0);
            break;
        default:
            break;
    }
}

}  // namespace wire
