// The gunmen pair on three peers: the lead's owner spawns the partner and every
// peer links the two alike (the partner follows that lead, in place 1); a peer
// joining later gets the same links from the pair's synced state; a peer that
// does not own the slot cannot hand the player a gunman, nor make a gunman the
// third of the line: both are refused and logged. Quarrow's shots hit for 5
// while the template every gunman fires from keeps its own damage.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "engine/console/console.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/quarrow.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "projectiles/projectile.hpp"

namespace {
using namespace units_test;

constexpr std::size_t kHostPeer = 0, kOwnerPeer = 1;
const PID kOwner(std::uint8_t{7});

class SarrowinPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    NID lead;

    void AddPeer(std::uint8_t id) {
        engine::Engine& e = peers.Add(id);
        peers.On(peers.engines.size() - 1, [&] {
            e.AddService(std::make_unique<GridMapCollision>());
            MakeLevel(40, 20);
            Fill(e, 0, 39, 0, 0);
            hero_templates::Register(e);
            HeroController::Tables().PIDS[1] = kOwner;
        });
    }
    void SetUp() override {
        for (std::uint8_t id : {6, 7}) AddPeer(id);
        peers.Handshake(1);
        peers.Step(10);
        lead = peers.On(kOwnerPeer, [] {
            engine::Engine& e = engine::Engine::Current();
            auto* go = Networking::InstantiateBuffered(
                e.Template(hero_templates::TemplateName(HeroType::Sarrowins)),
                {100.0f, kFloor, 0.0f}, {}, {}, false);
            auto* s = go->GetComponent<Sarrowin>();
            s->SetUpHero(1, HeroType::Sarrowins, false);
            s->EnableSyncing(true, false);
            return Registry::GetNID(*go);
        });
        peers.Step(30);
    }
    // Each gunman on the current peer: (its id, its lead's id, its place).
    static std::vector<std::tuple<std::uint32_t, std::uint32_t, int>> Line() {
        std::vector<std::tuple<std::uint32_t, std::uint32_t, int>> out;
        for (Sarrowin* s : engine::Engine::Current().FindObjectsOfType<Sarrowin>()) {
            const std::uint32_t leadId =
                s->leadingVek ? Registry::GetNID(s->leadingVek->gameObject()).GameObjectID() : 0;
            out.emplace_back(Registry::GetNID(s->gameObject()).GameObjectID(), leadId, s->position);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    Sarrowin* LeadHere() {
        return dynamic_cast<engine::GameObject*>(Registry::GetObject(lead))
            ->GetComponent<Sarrowin>();
    }
};

TEST_F(SarrowinPeers, ThePairAgreesAndAJoinerGetsItsLinks) {
    AddPeer(8);
    peers.Handshake(2);
    peers.Step(40);
    const auto lines = peers.Collect([] { return Line(); });
    ASSERT_EQ(lines[kOwnerPeer].size(), 2u) << "the lead and the partner its owner spawned";
    const std::uint32_t leadId = lead.GameObjectID();
    // The partner follows the lead in place 1; the lead follows nobody.
    int partners = 0;
    for (const auto& [id, leader, place] : lines[kOwnerPeer])
        if (id != leadId) {
            ++partners;
            EXPECT_EQ(leader, leadId);
            EXPECT_EQ(place, 1);
        }
    EXPECT_EQ(partners, 1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i], lines[kOwnerPeer]) << "peer " << i;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            Sarrowin* l = LeadHere();
            EXPECT_TRUE(l->isLeadVek) << "peer " << i;
            ASSERT_TRUE(l->trailingVek) << "peer " << i;
            EXPECT_FALSE(l->trailingVek->isLeadVek) << "peer " << i;
        });
}

TEST_F(SarrowinPeers, AForgedHeroOrThirdGunmanIsRefusedAndLogged) {
    engine::ConsoleCapture console(peers.engines[kOwnerPeer]->console());
    // Slot 1's player, asleep, plays the lead on every peer.
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            auto& go = engine::Engine::Current().CreateObject("Player 1");
            go.SetActive(false);
            Player& player = go.AddComponent<Player>();
            player.character = engine::Ref<TestMarvadiAnim>(LeadHere());
            HeroController::Tables().players[1] = engine::Ref<Player>(player);
        });
    // The host, who does not own slot 1, hands that player the partner, then
    // makes the partner the line's third gunman.
    peers.On(kHostPeer, [&] {
        Sarrowin* l = LeadHere();
        TestMarvadiAnim* partner = l->trailingVek.get();
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Sarrowin>("SetPlayerCharacter"),
                        false, 1, partner);
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Sarrowin>("SetUpQuarrowVek"),
                        false, partner, static_cast<TestMarvadiAnim*>(l), 1);
    });
    peers.Step(20);
    EXPECT_TRUE(console.Contains("Refused")) << "logged";
    EXPECT_TRUE(console.Contains("a player's hero"));
    EXPECT_TRUE(console.Contains("a third gunman"));
    // The owner takes neither call: its player still plays the lead, and the
    // line has no third gunman.
    for (std::size_t i = kOwnerPeer; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            Sarrowin* l = LeadHere();
            EXPECT_FALSE(l->quarrowVek) << "no third gunman on peer " << i;
            ASSERT_TRUE(l->trailingVek) << "peer " << i;
            EXPECT_EQ(l->trailingVek->position, 1) << "peer " << i;
            Player* player = HeroController::GetPlayer(1);
            ASSERT_TRUE(player && player->character) << "peer " << i;
            auto* played = dynamic_cast<Sarrowin*>(player->character.get());
            ASSERT_NE(played, nullptr) << "peer " << i;
            EXPECT_TRUE(played->isLeadVek) << "player 1 still plays the lead on peer " << i;
        });
}

TEST_F(SarrowinPeers, TheSpecialBringsQuarrowEverywhereAndItsShotsHitForFive) {
    peers.On(kOwnerPeer, [&] {
        Sarrowin* l = LeadHere();
        l->SetSpecialAmmo(2);
        l->UseSpecial();
    });
    peers.Step(30);
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            Sarrowin* l = LeadHere();
            ASSERT_TRUE(l->quarrowVek) << "peer " << i;
            EXPECT_EQ(l->quarrowVek->position, 2) << "peer " << i;
            ASSERT_TRUE(l->trailingVek) << "peer " << i;
            EXPECT_EQ(l->trailingVek->quarrowVek.get(), l->quarrowVek.get()) << "peer " << i;
        });
    peers.On(kOwnerPeer, [&] {
        Sarrowin* q = LeadHere()->quarrowVek.get();
        const int templateDamage = q->projectile->damageInternal;
        q->FireWeapon(q->x + 10.0f, q->y + 8.0f, 400.0f, 0.0f);
        Projectile* shot = nullptr;
        for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>())
            if (p != q->projectile.get() && p->gameObject().activeSelf()) shot = p;
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->damageInternal, 5);
        EXPECT_EQ(q->projectile->damageInternal, templateDamage) << "the template keeps its own";
        EXPECT_NE(templateDamage, 5);
        // The special with both companions there keeps its ammo.
        Sarrowin* l = LeadHere();
        const int ammo = l->SpecialAmmo();
        l->UseSpecial();
        EXPECT_EQ(l->SpecialAmmo(), ammo);
    });
}

}  // namespace
