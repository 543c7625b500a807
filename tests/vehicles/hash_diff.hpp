#pragma once
// Where two peers' worlds differ: the first item of each part that differs
// between peer 0 and peer i (empty when they agree), for a failing hash check.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "peer_group.hpp"
#include "rules/world_hash.hpp"

inline std::string HashDiff(PeerGroup& peers, std::size_t i) {
    auto parts = peers.Collect([] { return WorldHash::Parts(engine::Engine::Current(), true); });
    std::string out;
    for (std::size_t p = 0; p < parts[0].size(); ++p) {
        const auto& a = parts[0][p].items;
        const auto& b = parts[i][p].items;
        for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
            const std::string x = k < a.size() ? a[k] : "-", y = k < b.size() ? b[k] : "-";
            if (x != y) {
                out += parts[0][p].name + ": " + x + " | " + y + "\n";
                break;
            }
        }
    }
    return out;
}

// Whether every peer shows peer 0's world, part by part, with one allowance:
// a soldier made over the network starts a frame later on the peers it
// reaches, so its idle animation's step ("frame N") may lag by one there.
inline ::testing::AssertionResult SameWorldButSoldierSteps(PeerGroup& peers) {
    auto parts = peers.Collect([] { return WorldHash::Parts(engine::Engine::Current(), true); });
    auto strip = [](std::string item) {
        if (item.rfind("MookTrooper", 0) != 0) return item;
        const std::size_t at = item.find(" frame ");
        if (at == std::string::npos) return item;
        const std::size_t end = item.find(' ', at + 7);
        return item.erase(at, end == std::string::npos ? std::string::npos : end - at);
    };
    for (std::size_t i = 1; i < parts.size(); ++i)
        for (std::size_t p = 0; p < parts[0].size(); ++p) {
            std::vector<std::string> a, b;
            for (const auto& s : parts[0][p].items) a.push_back(strip(s));
            for (const auto& s : parts[i][p].items) b.push_back(strip(s));
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (a != b)
                return ::testing::AssertionFailure()
                       << "peer " << i << " differs in " << parts[0][p].name << "\n"
                       << HashDiff(peers, i);
        }
    return ::testing::AssertionSuccess();
}
