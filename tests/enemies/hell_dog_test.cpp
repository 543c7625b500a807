// The hell dog on a small level: its change after a full meal spits eggs (four
// the first time at +150, -150, +75, -75 across, then two, then one; a dog
// hatched from an egg starts at two) and never makes it a mega dog; a crowd of
// ten living units about it keeps its fill; each egg that lands hatches a hell
// dog that grows out of it.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "enemies/hell/hell_dog.hpp"
#include "enemies/hell/hell_dog_egg.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "net/instantiation_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace enemy_test;
using T = EnemyActionType;

// The hell dog's template as the tests make it: the dog, its brain and its egg.
void RegisterHellDog(engine::Engine& e) {
    // This call and the next run every time; only the dog's template is guarded against being
    // registered twice.
    projectile_templates::Register(e);
    InstantiationController::AddSpawnable({hell_templates::kHellDog, hell_templates::kHellDog});
    if (e.HasTemplate(hell_templates::kHellDog)) return;
    e.RegisterTemplate(hell_templates::kHellDog, [](engine::GameObject& go) {
        auto& d = go.AddComponent<HellDog>();
        d.health = d.maxHealth = 1;
        d.babyPrefab = hell_templates::kHellDogEgg;
        go.AddComponent<PathAgent>();
        go.AddComponent<HellDogAI>();
    });
}

// The horizontal speeds of the eggs spat during the frames `step` runs, in
// the order they came out (each egg is marked once counted).
template <class Step>
std::vector<float> EggsSpat(int frames, Step step) {
    // An egg is read on the first frame it is seen, so its speed is noted before a wall can turn
    // it. Setting sparkCount to -1 marks it as counted: an egg that flies for 20 steps still gives
    // one entry.
    std::vector<float> out;
    for (int f = 0; f < frames; ++f) {
        step();
        for (HellDogEgg* egg : engine::Engine::Current().FindObjectsOfType<HellDogEgg>())
            if (egg->sparkCount != -1) {
                egg->sparkCount = -1;
                out.push_back(egg->xI);
            }
    }
    return out;
}

// SetUp fixes the random seed so that runs repeat, and turns off thinking so that the dog does
// only what a test queues or calls.
class HellDogTest : public EnemyTest {
  protected:
    HellDog* dog = nullptr;
    HellDogAI* brain = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        RunSeeds::Fix(77);
        RegisterHellDog(engine_);
        engine::GameObject::Create("Projectile Controller").AddComponent<ProjectileController>();
        // A static flag shared by every brain, so TearDown must turn it back on or later tests in
        // the same program would run with brains that do not think.
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // Replaces `dog` and `brain` with a new pair. The egg's name is set by hand here, since Place
    // is given only types and numbers, not the template.
    void Dog(int c) {
        std::tie(dog, brain) = Place<HellDog, HellDogAI>(c, 1, 1);
        dog->babyPrefab = hell_templates::kHellDogEgg;
        Frames(2);
    }
    // The trooper starts alive and runs one frame before being set dead, so he is set up as an
    // ordinary soldier first.
    MookTrooper& Corpse(int c) {
        auto& go = engine_.CreateObject("corpse");
        auto& s = go.AddComponent<MookTrooper>();
        s.SetXY(16.0f * c, kFloor);
        s.SetPosition();
        Frames(1);
        s.health = 0;
        s.SetActionState(ActionState::Dead);
        return s;
    }
    // The dog plays its special (eating or spitting) for a minute.
    void HoldSpecial() {
        brain->ClearActionQueue(false);
        brain->AddAction(T::UseSpecial, 60.0f);
    }
};

TEST_F(HellDogTest, EachChangeSpitsFewerEggsInAFixedOrderAndTheDogStaysSmall) {
    Dog(10);
    HoldSpecial();
    // Each later list is the tail of the first: four eggs, then the last two, then the last one,
    // which repeats from then on. The four rounds of 300 frames fit inside the single 60 s
    // special.
    const std::vector<std::vector<float>> loops = {
        {150.0f, -150.0f, 75.0f, -75.0f}, {75.0f, -75.0f}, {-75.0f}, {-75.0f}};
    for (std::size_t k = 0; k < loops.size(); ++k) {
        SCOPED_TRACE("change " + std::to_string(k + 1));
        dog->TransformIntoMegaDog();
        EXPECT_EQ(EggsSpat(300, [&] { Frames(1); }), loops[k]);
    }
    EXPECT_FALSE(dog->isMegaDog);
    EXPECT_EQ(dog->health, 1);
    EXPECT_EQ(dog->spritePixelWidth, 32);
}

TEST_F(HellDogTest, ADogHatchedFromAnEggSpitsTwoAtItsFirstChange) {
    Dog(10);
    dog->GrowFromEgg();
    EXPECT_EQ(dog->growingFrames, 9);
    // Gives the growth time to finish before the special is queued.
    Frames(60);
    HoldSpecial();
    dog->TransformIntoMegaDog();
    EXPECT_EQ(EggsSpat(300, [&] { Frames(1); }), (std::vector<float>{75.0f, -75.0f}));
}

// The dog counts itself but not the corpse: 8 soldiers make 9 units and it changes, 9 make 10 and
// it does not.
TEST_F(HellDogTest, AFullMealChangesTheDogUnlessTenLivingUnitsCrowdIt) {
    for (int others : {8, 9}) {
        SCOPED_TRACE(std::to_string(others) + " living soldiers about the dog");
        Dog(10);
        Corpse(10);
        std::vector<MookTrooper*> crowd;
        for (int k = 0; k < others; ++k) {
            auto& go = engine_.CreateObject("bystander");
            auto& s = go.AddComponent<MookTrooper>();
            s.health = s.maxHealth = 50;
            // Offsets repeat as -8, -4, 0, 4, 8, so the whole crowd stands within 8 of the dog's
            // column.
            s.SetXY(16.0f * 10 + static_cast<float>(k % 5) * 4.0f - 8.0f, kFloor);
            s.SetPosition();
            crowd.push_back(&s);
        }
        Frames(1);
        HoldSpecial();
        // Stops as soon as spitting begins; the crowded case has to go through all 600 frames
        // without it.
        for (int f = 0; f < 600 && !dog->spittingBabies; ++f) Frames(1);
        // The dog itself is one of the units about it.
        EXPECT_EQ(dog->spittingBabies, others + 1 <= 9);
        // Checked in both cases, so the crowded dog is known to have eaten its fill and been held
        // back by the crowd alone.
        EXPECT_GE(dog->corpseEatingCount, 6);
        // The crowd, the corpse and the dog all go before the next case, or they would be counted
        // among its units.
        for (MookTrooper* s : crowd) engine_.Destroy(s->gameObject());
        for (MookTrooper* c : engine_.FindObjectsOfType<MookTrooper>())
            engine_.Destroy(c->gameObject());
        engine_.Destroy(dog->gameObject());
        Frames(1);
    }
}

TEST_F(HellDogTest, AnEggDropsBackOffACeilingTurnsOffAWallAndHatchesOnTheFloor) {
    struct Case {
        const char* what;
        float xI, yI;
        bool ceiling;
    };
    for (Case c : {Case{"ceiling", 0.0f, 380.0f, true}, Case{"wall", 200.0f, 150.0f, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<Block*> added;
        if (c.ceiling)
            for (int col = 14; col <= 22; ++col) added.push_back(&Put(engine_, col, 4));
        else
            for (int r = 1; r <= 3; ++r) added.push_back(&Put(engine_, 21, r));
        auto* egg = static_cast<HellDogEgg*>(ProjectileController::SpawnProjectileLocally(
            engine_.Template(hell_templates::kHellDogEgg), nullptr, 16.0f * 18 + 8.0f, 24.0f, c.xI,
            c.yI, -1, 0.0f, 5));
        ASSERT_NE(egg, nullptr);
        // The egg is destroyed during the loop, so it is followed through a Ref that turns false,
        // and tested again after each frame before it is read.
        engine::Ref<HellDogEgg> ref(egg);
        float topY = 0.0f, maxX = 0.0f, turnedXI = 0.0f;
        for (int f = 0; f < 240 && ref; ++f) {
            const float before = ref->xI;
            Frames(1);
            if (!ref) break;
            topY = std::max(topY, ref->y);
            maxX = std::max(maxX, ref->x);
            // Keeps the ratio of speeds across the frame where the egg turns: -0.4 means 200 to
            // the right becomes 80 to the left.
            if (before > 0.0f && ref->xI < 0.0f) turnedXI = ref->xI / before;
        }
        EXPECT_FALSE(ref) << "it landed and was gone";
        if (c.ceiling)
            EXPECT_LT(topY, 16.0f * 4 - 8.0f) << "it stayed under the ceiling";
        else {
            // Blocks are centred on multiples of 16, so the wall's near face is at 16 x 21 - 8 =
            // 328. The ceiling's underside is likewise at 56.
            EXPECT_LT(maxX, 16.0f * 21 - 8.0f) << "it stayed out of the wall";
            EXPECT_FLOAT_EQ(turnedXI, -0.4f);
        }
        // The grid entry is cleared before the block is destroyed, so the map holds no pointer to
        // a dead block when the next case runs.
        for (Block* b : added) {
            (*Map::State().blocks)(b->collumn, b->row) = nullptr;
            engine_.Destroy(b->gameObject());
        }
        Frames(1);
    }
}

// A flying egg bleeds: one big red droplet every 0.05 s, radii 1 by 1, force
// 10, at half the egg's speed of that moment.
TEST_F(HellDogTest, AFlyingEggTrailsBigDropsOfBloodAtHalfItsSpeed) {
    // Records each big droplet with the game time it came at. It lives on the stack, so it takes
    // itself out as the installed feedback when destroyed.
    struct Drops : EffectFeedback {
        ~Drops() override { Uninstall(this); }
        struct Drop {
            BloodColor color;
            float x, y;
            int count;
            float rx, ry, force, xI, yI;
            double at;
        };
        std::vector<Drop> drops;
        void BloodParticlesBig(BloodColor color, float x, float y, int count, float rx, float ry,
                               float force, float xI, float yI) override {
            drops.push_back({color, x, y, count, rx, ry, force, xI, yI, engine::Time::time()});
        }
    } log;
    EffectFeedback::Install(&log);
    auto* egg = static_cast<HellDogEgg*>(ProjectileController::SpawnProjectileLocally(
        engine_.Template(hell_templates::kHellDogEgg), nullptr, 16.0f * 18 + 8.0f, 24.0f, 60.0f,
        300.0f, -1, 0.0f, 5));
    ASSERT_NE(egg, nullptr);
    engine::Ref<HellDogEgg> ref(egg);
    float dt = 0.0f;
    for (int f = 0; f < 12 && ref; ++f) {
        // Taken before the frame, because the drop uses the egg's position and speed from before
        // it moves: an egg at 60 across and 300 up gives a drop at 30 and 150.
        const float xI = ref->xI, yI = ref->yI, x = ref->x, y = ref->y;
        const std::size_t before = log.drops.size();
        Frames(1);
        dt = engine::Time::deltaTime();
        if (log.drops.size() == before) continue;
        ASSERT_EQ(log.drops.size(), before + 1) << "one drop at a time";
        const auto& d = log.drops.back();
        EXPECT_EQ(d.color, BloodColor::Red);
        EXPECT_EQ(d.count, 1);
        EXPECT_FLOAT_EQ(d.rx, 1.0f);
        EXPECT_FLOAT_EQ(d.ry, 1.0f);
        EXPECT_FLOAT_EQ(d.force, 10.0f);
        EXPECT_FLOAT_EQ(d.x, x) << "where the egg was before it moved";
        EXPECT_FLOAT_EQ(d.y, y);
        EXPECT_FLOAT_EQ(d.xI, 0.5f * xI);
        EXPECT_FLOAT_EQ(d.yI, 0.5f * yI) << "before gravity pulls it down";
    }
    EffectFeedback::Install(nullptr);
    ASSERT_GE(log.drops.size(), 3u);
    for (std::size_t i = 1; i < log.drops.size(); ++i) {
        const double gap = log.drops[i].at - log.drops[i - 1].at;
        // Drops can only come on a frame, so a gap may run over 0.05 s by up to one frame but
        // never fall short. The 1e-4 allows for rounding.
        EXPECT_GE(gap, 0.05 - 1e-4);
        EXPECT_LE(gap, 0.05 + dt + 1e-4);
    }
}

}  // namespace
