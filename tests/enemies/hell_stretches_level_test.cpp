// The pit and the roster, as shipped, for the kinds whose fight no other level
// test plays: a hero comes up to one of them (the level's other units gone),
// it notices him and attacks its way, and he is hurt where the kind hurts. The
// undead suicide soldier leaps and bursts by him; the skinned mook rides his
// back (he hurts no one); the devil laughs at him (he has no gun); the suit
// fires its minigun; the miniboss soldier fights him in his arena.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <typeinfo>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/field/karskev_soldier.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemies/hell/satan.hpp"
#include "enemies/hell/skinned_mook.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "view_at.hpp"

namespace {

struct FightKind {
    const char* name;
    const char* level;
    std::function<bool(Mook&)> is;
    // Where the hero stands, from the unit, facing it (the skinned mook
    // starts facing right).
    float heroDx;
    // Its own attack seen, whatever it does to the hero.
    std::function<bool(Mook&, TestMarvadiAnim&)> attacked;
    bool hurts = true;
};

template <class T>
std::function<bool(Mook&)> Exactly() {
    return [](Mook& m) { return typeid(m) == typeid(T); };
}

const FightKind kKinds[] = {
    {"UndeadSuicide", "11_hell.bytes", Exactly<MookSuicideUndead>(), -128.0f,
     [](Mook& m, TestMarvadiAnim&) { return static_cast<MookSuicideUndead&>(m).leaps > 0; }},
    {"Skinned", "11_hell.bytes", Exactly<SkinnedMook>(), 6.0f,
     [](Mook& m, TestMarvadiAnim& h) {
         return static_cast<SkinnedMook&>(m).onBackOf.get() == static_cast<Unit*>(&h);
     },
     false},
    {"Devil", "11_hell.bytes", Exactly<Satan>(), -64.0f,
     [](Mook& m, TestMarvadiAnim&) { return static_cast<Satan&>(m).usingSpecial; }, false},
    {"Suit", "12_roster.bytes", Exactly<MookArmouredGuy>(), -80.0f,
     [](Mook& m, TestMarvadiAnim&) { return m.fire; }},
    {"MinibossSoldier", "12_roster.bytes", Exactly<KarskevSoldier>(), -56.0f,
     [](Mook& m, TestMarvadiAnim&) { return m.fire || m.usingSpecial; }},
};

void PrintTo(const FightKind& kind, std::ostream* os) {
    *os << kind.name;
}

std::string KindName(const ::testing::TestParamInfo<FightKind>& info) {
    return info.param.name;
}

using test_views::ViewAt;

class HellStretchesFight : public level_test::LevelFixture,
                           public ::testing::WithParamInterface<FightKind> {
  protected:
    ViewAt view;
    void TearDown() override {
        CameraFeedback::Uninstall(&view);
        LevelFixture::TearDown();
    }
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2027);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             GetParam().level));
        engine_.StepFrames(30);
    }
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        // This peer's hero under a network id, as a player's own is (calls
        // naming him need the id).
        Registry::RegisterDeterminsiticGameObject(go);
        hero->SetOwner(PID::MyID());
        ai_test::SeatHero(*hero, 0);
        hero->player = std::make_shared<ScriptedUnitInput>();
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
        hero->health = 100;
        return *hero;
    }
};

TEST_P(HellStretchesFight, AHeroComesNearItNoticesHimAttacksAndHurtsHim) {
    const FightKind& kind = GetParam();
    Mook* unit = nullptr;
    for (Mook* m : engine_.FindObjectsOfType<Mook>())
        if (kind.is(*m) && m->health > 0 && !m->strungUpBy && (!unit || m->x < unit->x)) unit = m;
    ASSERT_NE(unit, nullptr) << "the level places one";
    for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (u != unit) engine_.Destroy(u->gameObject());
    engine_.StepFrames(1);
    view.cx = unit->x + kind.heroDx, view.cy = unit->y + 48.0f;
    CameraFeedback::Install(&view);
    TestMarvadiAnim& hero = HeroAt(unit->x + kind.heroDx, unit->y);
    if (kind.heroDx > 0.0f) hero.ForceFaceDirection(-1);
    engine::Ref<TestMarvadiAnim> keep(&hero);
    engine::Ref<Mook> it(unit);
    bool alerted = false, attacked = false, hurt = false;
    int afterGone = 0;  // frames since it went (a burst's blast lands a moment later)
    for (int f = 0; f < 60 * 20 && !(attacked && (hurt || !kind.hurts)); ++f) {
        if (keep) view.cx = keep->x, view.cy = keep->y + 48.0f;
        engine_.Step();
        if (it) {
            alerted |= it->enemyAI && it->enemyAI->IsAlerted();
            if (keep) attacked |= kind.attacked(*it, *keep);
        }
        if (!keep || keep->health <= 0) {
            hurt = true;  // killed outright
            break;
        }
        hurt |= keep->health < 100;
        if (keep->health < 50) keep->health = 100;  // he lives to see it through
        if (!it && ++afterGone > 60) break;
    }
    EXPECT_TRUE(alerted) << "it noticed him";
    EXPECT_TRUE(attacked) << "it attacked its way";
    if (kind.hurts) {
        EXPECT_TRUE(hurt) << "he is hurt";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HellStretchesFight, ::testing::ValuesIn(kKinds), KindName);

}  // namespace
