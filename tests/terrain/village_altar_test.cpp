// The altar: blood hits fill it, the skull follows the drips, the full altar
// rises through 27 steps of 0.065 s and fires its trigger once; across peers the
// host counts the blood and a client's word on the fill is refused. "The rift"
// ships one whose trigger opens portals for two undead soldiers.

#include <algorithm>
#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "terrain/altar_block.hpp"
#include "terrain_fixture.hpp"
#include "triggers/trigger.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

using terrain_test::TerrainFixture;

namespace {

class Altars : public TerrainFixture {
  protected:
    AltarBase* Altar() {
        // Hell levels place altars as switches of their own kind.
        auto record = level_test::Draw(
            {
                "..........",
                "..........",
                "TTTTTTTTTT",
            },
            LevelTheme::Hell);
        Load(record);
        BlockEffects::Install(effects_);
        DoodadInfo info(GridPoint::New(3, 1), DoodadType::Switch, 1);
        engine::GameObject* go = Map::Instance()->PlaceDoodad(info);
        engine_.Step();
        return go ? go->GetComponent<AltarBase>() : nullptr;
    }
    static void Bleed(AltarBase& altar, int hits) {
        for (int i = 0; i < hits; ++i) altar.Bloody(DirectionEnum::Up, BloodColor::Red, false);
    }
    static float SkullX(const AltarBase& altar) {
        return altar.skullSprite.get() ? altar.skullSprite.get()->lowerLeftPixel().x
                                       : 32.0f * static_cast<float>(altar.headFrame);
    }
};

}  // namespace

TEST_F(Altars, TheSkullShowsTheFillOnceTheDripsEnd) {
    // Hits, the skull cell after the drips: the integer part of the fill x 13,
    // at least 1; full shows cell 13.
    const struct { int hits, cell; } cases[] = {{1, 1}, {20, 6}, {39, 12}, {40, 13}};
    for (const auto& k : cases) {
        AltarBase* altar = Altar();
        ASSERT_NE(altar, nullptr);
        Bleed(*altar, k.hits);
        EXPECT_EQ(altar->bloodAmount, k.hits);
        EXPECT_EQ(static_cast<int>(altar->bloodAnimations.size()), k.hits);
        // Every drip runs 0.5 s; the ended ones go one a frame, oldest first.
        Seconds(0.5f);
        Frames(k.hits + 2);
        if (k.hits < 40) {
            EXPECT_EQ(altar->headFrame, k.cell) << k.hits << " hits";
            EXPECT_FLOAT_EQ(SkullX(*altar), 32.0f * static_cast<float>(k.cell)) << k.hits;
        }
        EXPECT_TRUE(altar->bloodAnimations.empty());
    }
}

TEST_F(Altars, TheFortiethHitFillsItAndItFiresOnceAfterTheLastDripAndTheRise) {
    AltarBase* altar = Altar();
    ASSERT_NE(altar, nullptr);
    ASSERT_NE(altar->trigger, nullptr);
    EXPECT_EQ(altar->triggerInfo->name.value_or(""), "Altar at 3, 1");
    // Its trigger is the altar's own: a saved level must not gain a copy of it.
    const MapData& level = *Map::GetMapData();
    for (const TriggerInfoList* list : {&level.TriggerList(), &*level.entityTriggers})
        EXPECT_EQ(std::find(list->begin(), list->end(), altar->triggerInfo), list->end());
    altar->dripDuration = 0.5f;
    Bleed(*altar, 39);
    EXPECT_FALSE(altar->IsFull());
    Seconds(0.4f);
    Bleed(*altar, 1);
    EXPECT_TRUE(altar->IsFull());
    // More blood marks the block but adds no drip and no count.
    Bleed(*altar, 5);
    EXPECT_EQ(altar->bloodAmount, 40);
    EXPECT_EQ(altar->bloodAnimations.size(), 40u);
    // While the drips run the altar does not rise: each runs 0.5 s, and the
    // ended ones go one a frame.
    Seconds(0.45f);
    EXPECT_FALSE(altar->bloodAnimations.empty());
    int frames = 0;
    while (!altar->bloodAnimations.empty() && frames < 200) {
        EXPECT_EQ(altar->baseFrame, 0);
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 60);
    EXPECT_EQ(altar->headFrame, 13);
    // Then 27 steps of 0.065 s reach the top.
    Seconds(26 * 0.065f - 0.1f);
    EXPECT_LT(altar->baseFrame, 27);
    EXPECT_FALSE(altar->haveTriggered);
    Seconds(0.3f);
    EXPECT_TRUE(altar->haveTriggered);
    EXPECT_EQ(altar->headFrame, 0);
    EXPECT_TRUE(altar->trigger->triggerNextFrame || altar->trigger->hasBeenTriggered);
    // Then it swings between cells 28 and 31, and the trigger fires once.
    altar->trigger->triggerNextFrame = false;
    for (int i = 0; i < 40; ++i) {
        Frames(4);
        EXPECT_GE(altar->baseFrame, 28);
        EXPECT_LE(altar->baseFrame, 31);
    }
    EXPECT_FALSE(altar->trigger->triggerNextFrame);
}

TEST_F(Altars, ADripThatNeverEndsHoldsBackTheSkullAndTheRise) {
    AltarBase* altar = Altar();
    ASSERT_NE(altar, nullptr);
    altar->dripDuration = 1e9f;
    Bleed(*altar, 40);
    Seconds(5.0f);
    EXPECT_EQ(altar->headFrame, 0);
    EXPECT_EQ(altar->baseFrame, 0);
    EXPECT_FALSE(altar->haveTriggered);
}

TEST_F(Altars, OilIsNoBlood) {
    AltarBase* altar = Altar();
    ASSERT_NE(altar, nullptr);
    altar->Bloody(DirectionEnum::Up, BloodColor::Oil, false);
    EXPECT_EQ(altar->bloodAmount, 0);
}

TEST_F(TerrainFixture, TheRiftsAltarFilledWithBloodRaisesTwoUndeadSoldiers) {
    Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                         "07_the_rift.bytes"));
    BlockEffects::Install(effects_);
    engine_.Step();
    auto altars = engine_.FindObjectsOfType<AltarBase>();
    ASSERT_EQ(altars.size(), 1u);
    AltarBase& altar = *altars[0];
    EXPECT_EQ(altar.collumn, 8);
    EXPECT_EQ(altar.row, 3);
    // A hero by the altar, for the portals to open against.
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {16.0f * 5, 48.0f, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);
    hero->SetInvulnerable(true);
    Frames(3);
    const int before = *WarlockPortalController::portalsOpenedHere;
    for (int i = 0; i < 40; ++i) altar.Bloody(DirectionEnum::Up, BloodColor::Red, false);
    Seconds(0.5f + 40.0f / 60.0f + 27 * 0.065f + 0.5f);
    EXPECT_TRUE(altar.haveTriggered);
    ASSERT_NE(altar.trigger, nullptr);
    EXPECT_TRUE(altar.trigger->hasBeenTriggered);
    // Its trigger opens a portal for each of the two undead soldiers.
    Seconds(3.0f);
    EXPECT_EQ(*WarlockPortalController::portalsOpenedHere - before, 2);
}

namespace {

std::shared_ptr<MapData> AltarLevel() {
    auto record = level_test::Draw(
        {
            "..............................",
            "..............................",
            "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
        },
        LevelTheme::Hell);
    record->DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(6, 1), DoodadType::Switch, 1));
    return record;
}

struct AltarPeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(31);
            LevelSelectionController::LoadFromMapData(AltarLevel());
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

AltarBase* PeerAltar() {
    auto altars = engine::Engine::Current().FindObjectsOfType<AltarBase>();
    return altars.empty() ? nullptr : altars[0];
}

}  // namespace

TEST(AltarPeers, TheHostCountsTheBloodAndAClientsOwnBloodOrWordFillsNothing) {
    AltarPeers peers;
    for (std::uint8_t id : {4, 5, 6}) peers.Add(id);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(30);
    // A client's blood marks its own altar only; its word on the fill is
    // refused by the others.
    peers.On(1, [] {
        AltarBase* a = PeerAltar();
        EXPECT_NE(a, nullptr);
        if (!a) return 0;
        for (int i = 0; i < 10; ++i) a->Bloody(DirectionEnum::Up, BloodColor::Red, false);
        EXPECT_EQ(a->bloodAmount, 0);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*a, "SetBloodAmount"), false, 40);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(peers.On(i, [] { return PeerAltar()->bloodAmount; }), 0) << "peer " << i;
    // The host's blood reaches every peer.
    peers.On(0, [] {
        for (int i = 0; i < 12; ++i) PeerAltar()->Bloody(DirectionEnum::Up, BloodColor::Red, false);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(peers.On(i, [] { return PeerAltar()->bloodAmount; }), 12) << "peer " << i;
}
