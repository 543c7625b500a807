#pragma once
// An owner's word that waits for its moment, as the owner keeps it for the
// peers that join meanwhile: the moment on the owner's clock and the peers its
// call went to. A peer that connects after the call went heard none of it, and
// the object's join state gives it the word.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "net/ids.hpp"

namespace owners_word {

struct Told {
    // Whether the owner holds such a word now.
    bool holds = false;
    double at = 0.0;
    // The peers' bytes, as the connection layer keys them.
    std::vector<std::uint8_t> peers;

    // Whether a word held now went to `peer`.
    bool ToldTo(const PID& peer) const {
        return std::find(peers.begin(), peers.end(), peer.AsByte()) != peers.end();
    }
    // Whether a join sync packed now for `joiner` carries the word: one waits
    // on the object, its owner holds it, and it never went to the joiner.
    bool UntoldTo(bool waits, const PID& joiner) const {
        return waits && holds && !(joiner == PID::NoID()) && !ToldTo(joiner);
    }
};

}  // namespace owners_word
