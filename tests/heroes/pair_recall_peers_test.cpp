// The gunmen pair called away for the player's next hero, on two peers. The
// lead fades out at once on every peer and leaves its slot at its owner's
// moment of the decision, the decision delay after the call on the owner's
// clock; its partner and third gunman go with it. They used to leave the slot
// at once on their owner, and on the other peer as the call came, five frames
// later here and a frame before the lead.

#include "../players/players_fixture.hpp"

#include <vector>

#include "heroes/hero_templates.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "net/registry.hpp"

namespace {

using players_test::PlayerPeers;

constexpr std::size_t kHost = 0, kOwner = 1;

class PairRecallPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        for (std::uint8_t id : {6, 7})
            peers.Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                hero_templates::Register(e);
                players::RegisterTemplates(e);
                players_test::LoadDrawnLevel(e, players_test::kTwoSpawnFloor);
            });
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(4);
        // Every player plays the pair.
        for (std::size_t i = 0; i < 2; ++i)
            On(i, [&] {
                HeroController::Instance()->heroList = {
                    {HeroType::Sarrowins,
                     {"hero", hero_templates::TemplateName(HeroType::Sarrowins)}}};
                return 0;
            });
        HostAndJoinerPlay(300);  // past the countdown
        // The joiner's lead calls its third gunman.
        On(kOwner, [&] {
            auto* lead = dynamic_cast<Sarrowin*>(HeroOn(kOwner, 1));
            ASSERT_NE(lead, nullptr);
            lead->SetSpecialAmmo(2);
            lead->UseSpecial();
        });
        peers.Step(30);
        On(kOwner, [&] {
            auto* lead = dynamic_cast<Sarrowin*>(HeroOn(kOwner, 1));
            for (Sarrowin* s : {lead, lead->trailingVek.get(), lead->quarrowVek.get()}) {
                ASSERT_NE(s, nullptr);
                gunmen.push_back(Registry::GetNID(s->gameObject()));
            }
        });
    }
    Sarrowin* GunmanOn(std::size_t i, std::size_t k) {
        return On(i, [&] {
            auto* go = dynamic_cast<engine::GameObject*>(Registry::GetObject(gunmen[k]));
            return go != nullptr ? go->GetComponent<Sarrowin>() : nullptr;
        });
    }
    // The lead, the partner and Quarrow: their network ids.
    std::vector<NID> gunmen;
};

TEST_F(PairRecallPeers, TheGunmenLeaveTheSlotWithTheirLeadAtTheOwnersMomentOnEveryPeer) {
    for (std::size_t i : {kHost, kOwner})
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_NE(GunmanOn(i, k), nullptr) << "peer " << 6 + i << " gunman " << k;
            ASSERT_EQ(On(i, [&] { return GunmanOn(i, k)->playerNum(); }), 1);
        }
    On(kOwner, [&] {
        PlayerOn(kOwner, 1)->SpawnHero(HeroType::Sarrowins);
        return 0;
    });
    // The frame on which each gunman shows no slot, on each peer.
    std::vector<std::vector<int>> left(2, std::vector<int>(3, -1));
    for (int f = 0; f < 30; ++f) {
        for (std::size_t i : {kHost, kOwner})
            for (std::size_t k = 0; k < 3; ++k)
                if (left[i][k] < 0 && On(i, [&] { return GunmanOn(i, k)->playerNum(); }) == 5)
                    left[i][k] = f;
        peers.Step(1);
    }
    for (std::size_t i : {kHost, kOwner})
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "peer " << 6 + i << " gunman " << k);
            EXPECT_TRUE(On(i, [&] { return GunmanOn(i, k)->recalling; })) << "called away";
            // The decision delay, 0.1 s: six frames after the owner's call.
            EXPECT_EQ(left[i][k], 6);
        }
}

}  // namespace
