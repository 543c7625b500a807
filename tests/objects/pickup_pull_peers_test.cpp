// Notes a joiner's hero pulls, on three peers: every peer moves them alike on
// every frame, though the other peers show that hero from states a little
// behind it and hear of its death a few frames late. Only the hero's owner
// says where it pulls from.

#include "../players/players_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "net/connect.hpp"
#include "net/networking.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"

namespace {

using players_test::PlayerPeers;

const std::vector<std::string>& kLongFloor = players_test::kLongTwoSpawnFloor;

class PullPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(kLongFloor, 3);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(1, 1) && HeroOn(2, 1));
        // Past the joiner's hero's first second in play, before which it
        // pulls nothing.
        peers.Step(70);
    }
    // The joiner's hero on its owner.
    TestMarvadiAnim& Hero() { return *HeroOn(1, 1); }
    // The host sprays `notes` notes at (x, y).
    void Spray(float x, float y, int notes) {
        On(0, [&] {
            PickupCreators::CreateCashSpray(x, y, notes);
            return 0;
        });
    }
    // Peer i's notes in play, thrown: id -> place.
    std::map<std::string, std::string> Notes(std::size_t i) {
        return On(i, [] {
            std::map<std::string, std::string> out;
            for (const auto& p : PickupableController::Pickupables())
                if (p && p->pickupType == PickupType::Dollars && p->gameObject().activeSelf() &&
                    !p->collected && !p->HeldFromCrate())
                    out[p->Nid().ToString()] = std::to_string(p->x) + "," + std::to_string(p->y);
            return out;
        });
    }
    // How many of peer i's notes a pull has reached.
    int Pulled(std::size_t i) {
        return On(i, [] {
            int n = 0;
            for (const auto& p : PickupableController::Pickupables())
                if (p && p->pickupType == PickupType::Dollars && p->hasBeenAttracted) ++n;
            return n;
        });
    }
    // Steps `frames` frames, `during` before each; answers the frames in
    // which a note in play on every peer lay elsewhere on a joiner than on
    // the host, and how many notes were compared.
    template <class F>
    std::pair<int, int> FramesApart(int frames, F&& during) {
        int apart = 0, compared = 0;
        for (int f = 0; f < frames; ++f) {
            during(f);
            peers.Step();
            const auto host = Notes(0);
            bool parted = false;
            for (std::size_t i : {1u, 2u}) {
                const auto other = Notes(i);
                for (const auto& [id, at] : host) {
                    const auto it = other.find(id);
                    if (it == other.end()) continue;  // taken here a frame sooner
                    ++compared;
                    if (it->second != at) parted = true;
                }
            }
            if (parted) ++apart;
        }
        return {apart, compared};
    }
};

// Notes thrown at the joiner's hero: its pull starts as they become ready,
// and a few frames into it the hero dies on its owner. The others heard of
// the death a few frames later and, pulling from their own copies, moved
// the notes on for those frames.
TEST_F(PullPeers, NotesAHeroPullsAsItDiesOnItsOwnerMoveAlikeOnEveryPeer) {
    const float x = Hero().x, y = Hero().y;
    Spray(x + 6.0f, y + 8.0f, 5);
    int killedAt = -1;
    const auto [apart, compared] = FramesApart(240, [&](int f) {
        if (killedAt < 0 && Pulled(1) > 0) {
            killedAt = f + 4;
        }
        if (f == killedAt) Kill(1, 1);
    });
    ASSERT_GE(killedAt, 0) << "the hero pulled the notes";
    EXPECT_GT(compared, 0);
    EXPECT_EQ(apart, 0) << "frames in which a note lay apart";
    EXPECT_GT(Pulled(0), 0) << "the host's copies of the notes were pulled too";
}

// Notes at rest out of the joiner's hero's reach; the hero is put beside
// them on its owner. The others show it there only as its states come, so
// each pulled from where its copy stood.
TEST_F(PullPeers, NotesAHeroCopyBehindItsOwnerPullsMoveAlikeOnEveryPeer) {
    const float x = Hero().x + 200.0f, y = Hero().y;
    Spray(x, y + 8.0f, 4);
    peers.Step(300);
    ASSERT_EQ(Pulled(1), 0) << "out of reach";
    const auto notes = Notes(1);
    ASSERT_FALSE(notes.empty());
    const float noteX = std::stof(notes.begin()->second);
    const auto [apart, compared] = FramesApart(120, [&](int f) {
        if (f == 0)
            On(1, [&] {
                Hero().SetPosition({noteX - 12.0f, Hero().y, 0.0f});
                return 0;
            });
    });
    ASSERT_GT(Pulled(1), 0) << "the hero pulled the notes";
    EXPECT_GT(compared, 0);
    EXPECT_EQ(apart, 0) << "frames in which a note lay apart";
}

// Pulls the owner of the hero did not send, or that no hero could make, are
// refused: a joiner that owns no hero naming another's, the hero's owner
// pulling from far off its hero or with a reach past a hero's. No note
// moves on the host or the other joiner; the owner's own pull from beside
// its hero is taken. The hero lies dead beside notes, so that it pulls none
// of its own.
TEST_F(PullPeers, OnlyTheHerosOwnerPullsAndOnlyFromBesideItWithAHerosReach) {
    On(1, [&] {
        Hero().SetPosition({300.0f, Hero().y, 0.0f});
        return 0;
    });
    peers.Step(60);
    TestMarvadiAnim* owners = &Hero();
    Kill(1, 1);
    peers.Step(30);
    const float x = owners->x, y = owners->y;
    Spray(x + 6.0f, y + 8.0f, 4);
    // Further off than the fastest unit runs while a call is on its way.
    Spray(x + 640.0f, y + 8.0f, 4);
    peers.Step(40);
    struct Case {
        const char* what;
        std::size_t sender;
        float range, x;
        bool taken;
    } cases[] = {
        {"another joiner names the hero, pulling beside it", 2, 32.0f, x, false},
        {"the owner pulls from beside the far notes", 1, 32.0f, x + 640.0f, false},
        {"the owner pulls from its hero with a reach past a hero's", 1, 1000.0f, x, false},
        {"the owner pulls from beside its hero", 1, 32.0f, x, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMarvadiAnim* hero = HeroOn(c.sender, 1);
        ASSERT_NE(hero, nullptr);
        On(c.sender, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Pickupable>("PullRPC"), true,
                            hero, c.range, c.x, y + 10.0f,
                            static_cast<double>(Connect::Timef()) + 0.1);
            return 0;
        });
        peers.Step(20);
        for (std::size_t i : {0u, 1u, 2u}) {
            if (i == c.sender) continue;
            EXPECT_EQ(Pulled(i) > 0, c.taken) << "peer " << i;
        }
    }
}

}  // namespace
