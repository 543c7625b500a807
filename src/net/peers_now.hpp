#pragma once
// The peers a call this peer sends to the others now reaches, by their bytes
// as the connection layer keys them. A word held for its moment keeps them, so
// that a peer that connects before the word lands, and heard none of it, is
// given it with the object's join state.

#include <cstdint>
#include <vector>

#include "net/connect.hpp"
#include "net/connection_layer.hpp"

namespace net_peers {

inline std::vector<std::uint8_t> OthersNow() {
    std::vector<std::uint8_t> out;
    if (ConnectionLayer* layer = Connect::Layer())
        for (auto& [id, rec] : layer->PlayerIDPairs())
            if (!(rec.pid == PID::MyID())) out.push_back(id);
    return out;
}

}  // namespace net_peers
