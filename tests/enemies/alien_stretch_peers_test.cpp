// The alien stretch, the shipped cave that holds every alien kind: on three
// peers it holds the same aliens under the same ids (a face-hugger, a climber,
// a wild xenomorph and one wearing a brain box, a melter, a brute, a
// mosquito), its floor of alien earth and flesh, its eggs and its tube, its
// traps (a mouth, a wind sack, an earthquake pod), its nest, and the slime
// and webs in its corners. The boxed xenomorph stands with the soldiers
// (player -1) until the host's hero comes up to them: then its trigger drops
// the box on every peer, and it turns wild (player -2), throwing the box up
// off its head: one piece of the brain box's template from 12 ahead of it and
// 8 up, at 150 upward, within 1 of that place and speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "enemies/aliens/alien_climber.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/alien_egg.hpp"
#include "objects/alien_spawner.hpp"
#include "objects/alien_traps.hpp"
#include "objects/slime_and_webs.hpp"
#include "peer_group.hpp"
#include "projectiles/shrapnel.hpp"
#include "terrain/alien_earth_block.hpp"
#include "terrain/alien_flesh_block.hpp"
#include "terrain/mouth_block.hpp"
#include "units/face_hugger.hpp"
#include "units/unit_input_source.hpp"

namespace {

std::uint64_t IdOf(engine::GameObject& go) {
    return Registry::GetNID(go).GameObjectID();
}

// The aliens of the level by kind ("boxed xenomorph" for the one with the
// box), each kind's ids sorted.
std::map<std::string, std::vector<std::uint64_t>> Aliens() {
    std::map<std::string, std::vector<std::uint64_t>> out;
    auto& e = engine::Engine::Current();
    auto note = [&](const std::string& kind, engine::GameObject& go) {
        out[kind].push_back(IdOf(go));
    };
    for (Mook* a : e.FindObjectsOfType<Mook>()) {
        if (typeid(*a) == typeid(AlienFaceHugger)) note("face-hugger", a->gameObject());
        if (typeid(*a) == typeid(AlienClimber)) note("climber", a->gameObject());
        if (typeid(*a) == typeid(AlienMelter)) note("melter", a->gameObject());
        if (typeid(*a) == typeid(AlienBrute)) note("brute", a->gameObject());
        if (auto* x = dynamic_cast<AlienXenomorph*>(a))
            note(x->hasBrainBox ? "boxed xenomorph" : "xenomorph", x->gameObject());
    }
    for (AlienMosquito* m : e.FindObjectsOfType<AlienMosquito>()) note("mosquito", m->gameObject());
    for (auto& [kind, ids] : out) std::sort(ids.begin(), ids.end());
    return out;
}

// What of the alien ground the level holds, by kind: its blocks, eggs and
// tube, its traps and nest, its slime and webs.
const char* const kGroundKinds[] = {"earth",     "flesh",     "eggs", "tube",  "mouth",
                                    "wind sack", "quake pod", "nest", "slime", "webs"};
std::vector<std::size_t> AlienGround() {
    auto& e = engine::Engine::Current();
    return {e.FindObjectsOfType<AlienEarthBlock>().size(),
            e.FindObjectsOfType<AlienFleshBlock>().size(),
            e.FindObjectsOfType<AlienEggExplosive>().size(),
            e.FindObjectsOfType<AssMouthBlock>().size(),
            e.FindObjectsOfType<AlienMouthTrap>().size(),
            e.FindObjectsOfType<AlienWindSack>().size(),
            e.FindObjectsOfType<AlienEarthquakeTrap>().size(),
            e.FindObjectsOfType<AlienSpawner>().size(),
            e.FindObjectsOfType<JigglySlimeDoodad>().size(),
            e.FindObjectsOfType<CobWebDoodad>().size()};
}

// The pieces a peer throws, with where its boxed xenomorph stood and faced
// as they were thrown.
struct ThrownPieces : EffectFeedback {
    struct Throw {
        std::string piece;
        float x, y, radius, force, count, xI, yI;
        float fromX, fromY, facing;
    };
    std::vector<Throw> throws;
    engine::Ref<AlienXenomorph> xeno;
    std::vector<Throw> Of(const std::string& piece) const {
        std::vector<Throw> out;
        for (const auto& t : throws)
            if (t.piece == piece) out.push_back(t);
        return out;
    }
    void Shrapnel(::Shrapnel* original, float x, float y, float radius, float force, float count,
                  float xI, float yI) override {
        if (!xeno || !original) return;
        const float facing = xeno->transform().localScale().x < 0.0f ? -1.0f : 1.0f;
        throws.push_back({original->gameObject().name(), x, y, radius, force, count, xI, yI,
                          xeno->x, xeno->y, facing});
    }
};

AlienXenomorph* Boxed() {
    for (AlienXenomorph* x : engine::Engine::Current().FindObjectsOfType<AlienXenomorph>())
        if (x->hasBrainBox) return x;
    return nullptr;
}

TEST(AlienStretchPeers, ItHoldsEveryAlienKindAndTheHostsHeroMakesTheBrainBoxFallOnce) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    const auto path =
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / "48_the_alien_stretch.bytes";
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            Networking::SetSeed(5555);
            LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(10);
    const auto aliens = peers.Collect(Aliens);
    for (const char* kind :
         {"face-hugger", "climber", "xenomorph", "boxed xenomorph", "melter", "brute", "mosquito"})
        EXPECT_FALSE(aliens[0].count(kind) == 0) << "the stretch holds a " << kind;
    EXPECT_EQ(aliens[1], aliens[0]) << "the same aliens under the same ids on peer 1";
    EXPECT_EQ(aliens[2], aliens[0]) << "on peer 2";
    const auto ground = peers.Collect(AlienGround);
    for (std::size_t k = 0; k < ground[0].size(); ++k)
        EXPECT_GT(ground[0][k], 0u) << "the stretch holds its " << kGroundKinds[k];
    EXPECT_EQ(ground[1], ground[0]);
    EXPECT_EQ(ground[2], ground[0]);

    std::vector<engine::Ref<AlienXenomorph>> boxed;
    for (std::size_t i = 0; i < 3; ++i) boxed.emplace_back(peers.On(i, Boxed));
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(boxed[i]) << "peer " << i;
        EXPECT_EQ(peers.On(i, [&] { return boxed[i]->playerNum(); }), -1)
            << "with the box it fights for the soldiers";
    }
    ThrownPieces thrown[3];
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            thrown[i].xeno = boxed[i];
            EffectFeedback::Install(&thrown[i]);
            return 0;
        });

    // The host's hero, by the start, walks up to the guards (the trigger
    // covers columns 6 to 9); kept alive meanwhile.
    auto made = peers.CharacterOnEach<TestMarvadiAnim>("hero", 16.0f * 3, 16.0f * 3,
                                                       PID(std::uint8_t{6}), 0, true);
    std::vector<engine::Ref<TestMarvadiAnim>> heroes(made.begin(), made.end());
    auto input = std::make_shared<ScriptedUnitInput>();
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            ai_test::SeatHero(*made[i], 0);
            made[i]->EnableSyncing(true, true);
            if (i == 0) made[i]->player = input;
            return 0;
        });
    UnitButtons walk;
    walk.right = true;
    // Each peer counts the times it sees the box fall, over five seconds: the
    // wild xenomorph is then left to the fight (the soldiers and the aliens
    // patrolling the ceiling about it kill it some seconds later).
    int drops[3] = {0, 0, 0};
    bool hadBox[3] = {true, true, true};
    for (int f = 0; f < 300; ++f) {
        input->Set(heroes[0] && heroes[0]->x < 16.0f * 6 ? walk : UnitButtons{});
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                if (heroes[i]) heroes[i]->health = 100;
                AlienXenomorph* x = boxed[i].get();
                if (!x) return 0;
                if (hadBox[i] && !x->hasBrainBox) ++drops[i];
                hadBox[i] = x->hasBrainBox;
                return 0;
            });
    }
    const std::uint64_t id = peers.On(0, [&] { return IdOf(boxed[0]->gameObject()); });
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_TRUE(boxed[i]);
        EXPECT_EQ(peers.On(i, [&] { return IdOf(boxed[i]->gameObject()); }), id);
        EXPECT_EQ(drops[i], 1) << "the box fell once";
        EXPECT_FALSE(peers.On(i, [&] { return boxed[i]->hasBrainBox; }));
        EXPECT_EQ(peers.On(i, [&] { return boxed[i]->playerNum(); }), -2) << "wild";
        EXPECT_EQ(peers.On(i, [&] { return boxed[i]->firingPlayerNum; }), -2);
        const auto boxes = thrown[i].Of("Alien Brain Box");
        ASSERT_EQ(boxes.size(), 1u) << "one box is thrown off, once";
        const auto& b = boxes[0];
        EXPECT_FLOAT_EQ(b.x, b.fromX + 12.0f * b.facing);
        EXPECT_FLOAT_EQ(b.y, b.fromY + 8.0f);
        EXPECT_FLOAT_EQ(b.radius, 1.0f);
        EXPECT_FLOAT_EQ(b.force, 1.0f);
        EXPECT_FLOAT_EQ(b.count, 1.0f);
        EXPECT_FLOAT_EQ(b.xI, 0.0f);
        EXPECT_FLOAT_EQ(b.yI, 150.0f);
        const auto first = thrown[0].Of("Alien Brain Box");
        ASSERT_FALSE(first.empty());
        EXPECT_FLOAT_EQ(b.x, first[0].x) << "thrown from the same place on every peer";
        EXPECT_FLOAT_EQ(b.y, first[0].y);
    }
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EffectFeedback::Install(nullptr);
            return 0;
        });
}

}  // namespace
