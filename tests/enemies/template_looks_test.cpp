// A soldier's template is dressed in its looks by what is shown (his voice
// clips, the bubbles over his head, the pieces he flies apart into), and the
// same template made with no looks registered is the same soldier: the same
// objects and components, the same values, the same voice sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "effects/gibs/gib.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/template_dressing.hpp"
#include "hud/reaction_bubble.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {

constexpr const char* kTrooper = "Jungle Mook";

// An engine as the app sets it up for a level, with the game's sounds.
void SetUpEngine(engine::Engine& e) {
    e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
        KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    level_test::SetUpLevelEngine(e);
    projectile_templates::Register(e);
}

// Takes the soldiers' looks away while it lives, as in a program that shows nothing.
class Undressed {
  public:
    Undressed() {
        for (const char* name : kNames) {
            saved_.push_back(template_dressing::Find(name));
            template_dressing::Register(name, nullptr);
        }
    }
    ~Undressed() {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            template_dressing::Register(kNames[i], saved_[i]);
    }

  private:
    static constexpr const char* kNames[] = {enemy_templates::kSoldierVoiceDressing,
                                             enemy_templates::kBubblesDressing,
                                             enemy_templates::kBodyGibs,
                                             enemy_templates::kBigBodyGibs,
                                             enemy_templates::kHeadGibs,
                                             enemy_templates::kMegaDogGibs};
    std::vector<template_dressing::Dressing> saved_;
};

// Each object under `go`, depth first, as its name and its components' kinds,
// leaving out the objects named in `skip` and what is under them.
void Describe(const engine::GameObject& go, const std::vector<std::string>& skip,
              std::vector<std::string>& out) {
    for (const std::string& s : skip)
        if (go.name() == s) return;
    std::string line = go.name() + ":";
    for (const auto& c : go.components()) line += std::string(" ") + c->GetType().name();
    out.push_back(line);
    for (engine::Transform* child : go.transform().children())
        Describe(child->gameObject(), skip, out);
}

// The name of a set's first clip, empty for an empty set.
std::string First(const ClipArray& clips) {
    return clips.empty() || !clips.front() ? "" : clips.front()->name();
}

// What the soldier is in the game, read from his template.
struct Soldier {
    std::vector<std::string> parts;
    int health = 0;
    float speed = 0.0f;
    bool canTumble = false, hasBullet = false, hasOtherVoices = false;
};

Soldier Read(engine::GameObject& t, const std::vector<std::string>& skip) {
    Soldier s;
    Describe(t, skip, s.parts);
    auto* m = t.GetComponent<MookTrooper>();
    if (m == nullptr) return s;
    s.health = m->health;
    s.speed = m->speed;
    s.canTumble = m->canTumble;
    s.hasBullet = m->projectile ? true : false;
    s.hasOtherVoices = m->secondSoundHolder && m->thirdSoundHolder;
    return s;
}

TEST(TemplateLooks, ASoldiersTemplateWearsItsLooksAndIsTheSameSoldierWithout) {
    const std::vector<std::string> bubbles = {"Exclamation mark", "Question mark"};

    engine::Engine dressedEngine;
    Soldier dressed;
    {
        engine::Engine::Scope scope(dressedEngine);
        SetUpEngine(dressedEngine);
        engine::GameObject& t = dressedEngine.Template(kTrooper);
        auto* m = t.GetComponent<MookTrooper>();
        ASSERT_NE(m, nullptr);
        // His voice and his rifle's report, and another rifle in each other set.
        ASSERT_NE(m->soundHolder.get(), nullptr);
        EXPECT_EQ(First(m->soundHolder->greeting), "soldier_greet");
        EXPECT_EQ(First(m->soundHolder->attackSounds), "soldier_rifle_a");
        auto* second = dynamic_cast<SoundHolder*>(m->secondSoundHolder.get());
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(First(second->attackSounds), "soldier_rifle_b");
        // The "!" and "?" over his head.
        PolymorphicAI* brain = t.GetComponent<PolymorphicAI>();
        ASSERT_NE(brain, nullptr);
        EXPECT_NE(dynamic_cast<ReactionBubble*>(brain->exclamationMark.get()), nullptr);
        EXPECT_NE(dynamic_cast<ReactionBubble*>(brain->questionMark.get()), nullptr);
        // Six body pieces (head, chest, two arms, two legs), and a head with a
        // scrap of neck when beheaded.
        auto* body = dynamic_cast<GibHolder*>(m->gibs.get());
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->transform().childCount(), 6);
        auto* head = dynamic_cast<GibHolder*>(m->decapitationGib.get());
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->transform().childCount(), 2);
        dressed = Read(t, bubbles);
    }

    engine::Engine plainEngine;
    Soldier plain;
    {
        Undressed undressed;
        engine::Engine::Scope scope(plainEngine);
        SetUpEngine(plainEngine);
        engine::GameObject& t = plainEngine.Template(kTrooper);
        auto* m = t.GetComponent<MookTrooper>();
        ASSERT_NE(m, nullptr);
        // Only the voice every unit has: no call of his own, no rifle.
        ASSERT_NE(m->soundHolder.get(), nullptr);
        EXPECT_NE(First(m->soundHolder->greeting), "soldier_greet");
        EXPECT_TRUE(m->soundHolder->attackSounds.empty());
        EXPECT_FALSE(m->gibs);
        EXPECT_FALSE(m->decapitationGib);
        PolymorphicAI* brain = t.GetComponent<PolymorphicAI>();
        ASSERT_NE(brain, nullptr);
        EXPECT_FALSE(brain->exclamationMark);
        plain = Read(t, {});
    }

    EXPECT_EQ(plain.parts, dressed.parts);
    EXPECT_EQ(plain.health, dressed.health);
    EXPECT_EQ(plain.speed, dressed.speed);
    EXPECT_EQ(plain.canTumble, dressed.canTumble);
    EXPECT_TRUE(plain.hasBullet && dressed.hasBullet);
    EXPECT_TRUE(plain.hasOtherVoices && dressed.hasOtherVoices);
}

}  // namespace
