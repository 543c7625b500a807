// What the game's own templates hang over their units: every hero's halo,
// hidden until a blessing or a halo-giving invulnerability shows it and hidden
// again when that runs out; and the parachute a general's reinforcements drift
// down under, squashed by a hero standing on it, springing back, and closed by
// a hit that is not a melee blow.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../map/level_fixture.hpp"
#include "../support/heard_sounds.hpp"
#include "app/level_play.hpp"
#include "enemies/mook.hpp"
#include "enemies/mook_general.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/resources/asset_system.hpp"
#include "heroes/hero_templates.hpp"
#include "objects/parachute.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/damage_object.hpp"
#include "units/grid_probe.hpp"
#include "units/unit_components.hpp"

namespace {

class UnitGear : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    // The generated sounds, so that what the gear plays is named.
    engine::AssetSystem& assets_ =
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

    void SetUp() override {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 0});
        std::vector<std::string> rows(14, std::string(48, '.'));
        rows[12][4] = 'X';
        rows[12][20] = 'E';
        rows.push_back(std::string(48, '#'));
        auto record = level_test::Draw(rows);
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        // Past the countdown, the hero's arrival and its time without harm.
        for (int i = 0;
             i < 600 && (!HeroController::GetPlayer(0) ||
                         !HeroController::GetPlayer(0)->character || Hero().invulnerable());
             ++i)
            engine_.StepFrames(1);
        ASSERT_FALSE(Hero().invulnerable());
    }
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    TestMarvadiAnim& Hero() { return *HeroController::GetPlayer(0)->character.get(); }
};

TEST_F(UnitGear, EveryHeroTemplateCarriesAHaloAndAParachute) {
    std::vector<std::string> names = {HeroController::kDefaultHeroTemplate};
    for (HeroType t : hero_templates::Roster()) names.push_back(hero_templates::TemplateName(t));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto* hero = engine_.Template(name).GetComponent<TestMarvadiAnim>();
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(hero->halo);
        EXPECT_NE(hero->halo->GetComponent<engine::SpriteSM>(), nullptr) << "the halo is drawn";
        ASSERT_TRUE(hero->parachute);
        EXPECT_NE(hero->parachute->GetComponent<Parachute>(), nullptr);
        EXPECT_FALSE(hero->parachute->activeSelf()) << "closed until opened";
    }
}

TEST_F(UnitGear, AHerosHaloShowsForTheBlessingOrAHaloInvulnerabilityAndCyclesTwelveFrames) {
    TestMarvadiAnim& hero = Hero();
    ASSERT_TRUE(hero.halo);
    VekHalo& halo = *hero.halo;
    engine::SpriteSM* ring = halo.GetComponent<engine::SpriteSM>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(halo.Shown()) << "hidden from its first frame";

    // Invulnerability without the halo leaves it hidden; the blessing shows it.
    hero.SetInvulnerable(0.3f, false, false);
    engine_.StepFrames(1);
    EXPECT_FALSE(halo.Shown());
    Seconds(0.4f);
    ASSERT_FALSE(hero.invulnerable());
    hero.SetWillComebackToLife(1.0f);
    EXPECT_TRUE(halo.Shown());
    // Twelve cells of 0.0667 s, each the cell whose lower-left pixel is
    // (frame × width, height).
    std::set<int> seen;
    for (int i = 0; i < 48; ++i) {
        engine_.StepFrames(1);
        seen.insert(halo.frame);
        EXPECT_EQ(ring->lowerLeftPixel().x, halo.frame * ring->pixelDimensions().x);
        EXPECT_EQ(ring->lowerLeftPixel().y, ring->pixelDimensions().y);
    }
    EXPECT_EQ(seen.size(), 12u);
    Seconds(0.1f);
    EXPECT_TRUE(halo.Shown()) << "0.9 s of the blessing's 1 s";
    Seconds(0.15f);
    EXPECT_FALSE(halo.Shown()) << "the blessing is over";
    // Showing the character again leaves a hidden halo hidden.
    hero.ShowCharacterInternal();
    EXPECT_FALSE(halo.Shown());
    Seconds(1.1f);
    ASSERT_FALSE(hero.invulnerable());

    // A halo-giving invulnerability shows it for its time.
    hero.SetInvulnerable(0.5f, false, true);
    EXPECT_TRUE(halo.Shown());
    Seconds(0.4f);
    EXPECT_TRUE(halo.Shown());
    Seconds(0.15f);
    EXPECT_FALSE(halo.Shown());
    EXPECT_FALSE(hero.invulnerable());
}

TEST_F(UnitGear, AGeneralsReinforcementDriftsDownUnderAParachuteThatSquashesAndCloses) {
    auto generals = engine_.FindObjectsOfType<MookGeneral>(true);
    ASSERT_EQ(generals.size(), 1u);
    MookGeneral* general = generals.front();
    ASSERT_FALSE(general->mookPrefab.empty());
    // His call, as his special makes it, high over the hero's view.
    const int before = general->spawnedMooks;
    general->SpawnMook(general->mookPrefab, 200.0f, 150.0f);
    ASSERT_EQ(general->spawnedMooks, before + 1);
    Mook* soldier = nullptr;
    for (Mook* m : engine_.FindObjectsOfType<Mook>())
        if (m != general && std::abs(m->transform().position().x - 200.0f) < 1.0f) soldier = m;
    ASSERT_NE(soldier, nullptr);
    engine_.StepFrames(1);
    ASSERT_TRUE(soldier->parachute);
    auto* chute = soldier->parachute->GetComponent<Parachute>();
    ASSERT_NE(chute, nullptr);
    EXPECT_TRUE(soldier->IsParachuteActive());
    EXPECT_TRUE(soldier->parachute->activeInHierarchy()) << "the canopy is shown";
    EXPECT_EQ(chute->tvd.get(), soldier) << "the soldier wears it";
    auto* canopy = soldier->parachute->GetComponent<engine::SpriteSM>();
    ASSERT_NE(canopy, nullptr);
    EXPECT_EQ(canopy->lowerLeftPixel(), (engine::Vector2{0.0f, 32.0f})) << "open";
    // Under it he falls no faster than 50.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(soldier->maxFallSpeed, -50.0f);
    EXPECT_GE(soldier->yI, -50.0f);
    EXPECT_LT(soldier->yI, -40.0f);

    // A hero dropped onto the canopy stands on it and squashes it: two cells,
    // 0.045 s apart, and the torn canopy lets its wearer fall at 75.
    TestMarvadiAnim& hero = Hero();
    const float top = soldier->y + 60.0f;
    hero.SetXY(soldier->x, top);
    hero.xI = hero.yI = 0.0f;
    HeardSounds ear;
    SoundFeedback::Install(&ear);
    int frames = 0;
    while (chute->deformFrame < 2 && frames < 60) {
        engine_.StepFrames(1);
        ++frames;
    }
    ASSERT_EQ(chute->deformFrame, 2);
    EXPECT_EQ(ear.Count("parachute_squash"), 1) << "the canopy flaps as it is pressed flat";
    EXPECT_EQ(canopy->lowerLeftPixel(), (engine::Vector2{64.0f, 32.0f}));
    EXPECT_GT(hero.y, soldier->y + 30.0f) << "standing on the canopy, not through it";
    engine_.StepFrames(1);
    EXPECT_FLOAT_EQ(soldier->maxFallSpeed, -75.0f);
    EXPECT_EQ(chute->deformFrame, 2) << "squashed while pressed";
    EXPECT_EQ(ear.Count("parachute_squash"), 1) << "once, however long it is pressed";
    SoundFeedback::Uninstall(&ear);

    // Released, it springs back: half open at once, open 0.045 s later.
    hero.SetXY(40.0f, 40.0f);
    int half = 0;
    for (int i = 0; i < 10 && chute->deformFrame != 0; ++i) {
        engine_.StepFrames(1);
        if (chute->deformFrame == 1) {
            ++half;
            EXPECT_EQ(canopy->lowerLeftPixel(), (engine::Vector2{32.0f, 32.0f}));
        }
    }
    EXPECT_EQ(chute->deformFrame, 0);
    EXPECT_EQ(canopy->lowerLeftPixel(), (engine::Vector2{0.0f, 32.0f}));
    // 0.045 s at 60 frames a second is three frames half open (two, when the
    // release fell between the hero's step and the canopy's).
    EXPECT_GE(half, 2);
    EXPECT_LE(half, 3);
    engine_.StepFrames(1);
    EXPECT_FLOAT_EQ(soldier->maxFallSpeed, -50.0f);

    // The canopy's box is where shots find fragile things; a melee blow
    // leaves it, any other hit closes it and sends the soldier tumbling.
    auto hit = GridProbe::Right(soldier->x - 40.0f, soldier->y + 39.0f, 80.0f, GridProbe::Fragile);
    ASSERT_TRUE(hit.has_value());
    ASSERT_EQ(hit->object, soldier->parachute.get());
    hit->object->SendMessage("Damage", DamageObject(1, DamageType::Melee, 0, 0, 0, 0, &hero));
    EXPECT_TRUE(soldier->IsParachuteActive());
    hit->object->SendMessage("Damage", DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, &hero));
    EXPECT_FALSE(soldier->IsParachuteActive());
    EXPECT_FALSE(soldier->parachute->activeSelf());
    EXPECT_TRUE(soldier->tumbling);
    engine_.StepFrames(1);
    EXPECT_NE(soldier->maxFallSpeed, -50.0f) << "closed, the fall is his own again";
}

}  // namespace
