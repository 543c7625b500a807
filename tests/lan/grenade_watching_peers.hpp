#pragma once
// What the grenade peer tests watch on three hash-logged peers: when each
// peer first holds a thrower's grenade and when it has burst, on that peer's
// view of the thrower's owner's clock, and whether every peer's projectiles
// part of each second prints what the owner's does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hash_log_parts.hpp"

namespace lan_test {

template <class Peers>
class GrenadeWatchingPeers : public Peers {
  protected:
    // The thrower's grenades on peer i, not yet burst.
    virtual int GrenadesWatched(std::size_t i) = 0;
    // Peer i's view of the thrower's owner's clock (its own on the owner).
    virtual float ViewOfTheOwner(std::size_t i) = 0;

    // Each peer's view of the owner's clock when a grenade is first there and
    // when none is left after it; the most it held at once.
    struct Watched {
        std::optional<float> seen[3], burst[3];
        int most[3] = {0, 0, 0};
    };
    Watched WatchGrenades(int frames) {
        Watched w;
        for (int f = 0; f < frames; ++f) {
            this->Step(1);
            for (std::size_t i = 0; i < 3; ++i) {
                const int n = GrenadesWatched(i);
                w.most[i] = std::max(w.most[i], n);
                if (n > 0 && !w.seen[i]) w.seen[i] = ViewOfTheOwner(i);
                if (n == 0 && w.seen[i] && !w.burst[i]) w.burst[i] = ViewOfTheOwner(i);
            }
        }
        return w;
    }

    // Every peer held one grenade and saw it burst; the peer `behind` reads
    // the owner's clock a whole number of frames behind, and its grenade
    // burst at the very moment of that view; the second joiner's view stands
    // a third of a frame off the owner's frames, and its grenade burst on its
    // first frame past the moment.
    void ExpectOneBurstAtTheOwnersMoment(const Watched& w, std::size_t owner, std::size_t behind) {
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("peer " + std::to_string(6 + i));
            ASSERT_TRUE(w.seen[i]) << "the grenade was thrown, seen on every peer";
            ASSERT_TRUE(w.burst[i]) << "and it burst";
            EXPECT_EQ(w.most[i], 1) << "one grenade: no copy of its thrower throws one";
        }
        constexpr float kFrame = 1.0f / 60.0f;
        EXPECT_NEAR(*w.burst[behind], *w.burst[owner], 1e-3f) << "on peer " << 6 + behind;
        EXPECT_NEAR(*w.burst[2], *w.burst[owner], kFrame * 2.0f / 3.0f + 1e-3f)
            << "on the second joiner";
    }

    // Every other peer's projectiles part of each second printed alike
    // against the owner's (peer `owner`), a failure for each that differs;
    // the logs are closed first, so the seconds still waiting print what is
    // known. Returns the seconds compared; `marked` counts the owner's
    // seconds holding an item with the text `mark`.
    int CompareProjectiles(std::size_t owner, const std::string& mark, int& marked) {
        this->logs.clear();
        std::vector<std::map<long, std::vector<std::string>>> parts;
        for (const std::string& t : this->text) parts.push_back(PartBySecond(t, "projectiles"));
        int compared = 0;
        for (const auto& [second, items] : parts[owner]) {
            if (second == parts[owner].begin()->first) continue;  // the logs began within it
            if (std::any_of(items.begin(), items.end(), [&](const std::string& item) {
                    return item.find(mark) != std::string::npos;
                }))
                ++marked;
            for (std::size_t i = 0; i < 3; ++i) {
                if (i == owner || !parts[i].contains(second)) continue;
                EXPECT_EQ(parts[i].at(second), items)
                    << "peer " << 6 + i << " at second " << second;
                ++compared;
            }
        }
        return compared;
    }
};

}  // namespace lan_test
