#include "enemies/hell/hell_dog.hpp"

#include <algorithm>

#include "core/assets/generated_sounds.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/hell/hell_dog_egg.hpp"
#include "engine/audio/audio_source.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/shot_words.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(HellDog) {
    // The meal is eaten on every peer, but only the owner's bites count: the
    // owner alone says the dog has eaten its fill (the dog's word, taken from
    // its owner only), so each meal spits its eggs once, not once for every
    // peer, and every peer starts spitting on the same frame.
    // The host hatched the dog and owns it.
    AllowedRPC(t, "GrowFromEgg", &HellDog::GrowFromEgg, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(HellDogAI) {}

namespace {
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

ClipArray Clips(std::initializer_list<const char*> names) {
    ClipArray out;
    for (const char* n : names)
        if (auto c = generated_sounds::Clip(n)) out.push_back(std::move(c));
    return out;
}

void DressHellDog(engine::Engine& e, engine::GameObject& go) {
    enemy_templates::DressHellDog(e, go);
    auto* dog = go.GetComponent<HellDog>();
    if (dog == nullptr) return;
    dog->babyPrefab = hell_templates::kHellDogEgg;
    dog->upgradedSheet = "dog_hell";
    if (SoundHolder* voice = dog->soundHolder.get()) {
        voice->panic = Clips({"hell_dog_yelp"});
        voice->greeting = Clips({"hell_dog_growl"});
        voice->attackSounds = Clips({"hell_dog_bite"});
        voice->specialSounds = Clips({"hell_dog_chew"});
        voice->special3Sounds = Clips({"hell_dog_spit"});
        voice->powerUp = Clips({"hell_dog_gorged"});
        voice->fallSounds = Clips({"hell_dog_yelp"});
        voice->special2Sounds = Clips({"hell_dog_growl"});
    }
}
}  // namespace

KAVOX_ENEMY(HellDog, hell_templates::kHellDog, "Hell", &ThemeHolder::mookDog, {"dog_hell", "idle"},
            DressHellDog);

bool HellDogAI::DogWillCheckForCorpses() {
    return mentalState != MentalState::Attracted;
}

float HellDog::EggSpeed(int left) {
    switch (left) {
        case 4:
            return 150.0f;
        case 3:
            return -150.0f;
        case 2:
            return 75.0f;
        case 1:
            return -75.0f;
        default:
            return 0.0f;
    }
}

void HellDog::TransformIntoMegaDog() {
    // A hell dog keeps its size: its fill goes into eggs.
    PlayPowerUpSound(0.25f);
    spittingBabies = true;
    babiesLeftToSpit = babiesToMake;
    babiesToMake = std::max(1, babiesToMake - 2);
    SetFrame(0);
}

void HellDog::GrowFromEgg() {
    growingFrames = 9;
    if (enemyAI) {
        enemyAI->StopAllActions();
        enemyAI->AddAction(EnemyActionType::Wait, 1.0f);
    }
    babiesToMake = 2;
    ChangeFrame();
}

void HellDog::Update() {
    MookDog::Update();
    if (health < 1) return;
    // A long fall: it screams once it has fallen fast for a moment over a drop.
    if (actionState() == ActionState::Jumping && yI <= -50.0f) {
        if (fallingTime < fallingBabyScreamTime) {
            fallingTime += t;
            if (fallingTime >= fallingBabyScreamTime && groundHeight < y - 32.0f)
                fallingSoundSource = PlayFallSound(0.2f);
        }
    } else {
        fallingTime = 0.0f;
    }
}

void HellDog::IncreaseFrame() {
    if (growingFrames > 0) --growingFrames;
    MookDog::IncreaseFrame();
}

void HellDog::ChangeFrame() {
    if (growingFrames >= 1 && health >= 1) {
        DeactivateGun();
        SetCell(9 - growingFrames, 10);
        return;
    }
    MookDog::ChangeFrame();
}

void HellDog::AnimateSpecial() {
    DeactivateGun();
    if (spittingBabies) {
        frameRate = 0.077f;
        if (frame() > 10 || babiesLeftToSpit <= 0) {
            SetFrame(0);
            SetCell(0, 8);
            return;
        }
        if (frame() == 10) {
            PlaySpecial3Sound(0.3f);
            SetCell(10, 8);
            SetFrame(0);
            SpitEgg();
            return;
        }
        SetCell(frame(), 8);
        return;
    }
    frameRate = 0.07774f;
    SetCell(15 + Mod(frame(), 5), 2);
    if (Mod(frame(), 5) == 3) HellEatingBite();
}

void HellDog::SpitEgg() {
    // Every peer's copy spits alike: the speed up and the egg's seed are the
    // dog's own draws, which every copy takes.
    const float up = static_cast<float>(OwnRandomRange(300, 400));
    const float across = EggSpeed(babiesLeftToSpit);
    --babiesLeftToSpit;
    ++eggsSpat;
    auto& e = engine::Engine::Current();
    if (babyPrefab.empty() || !e.HasTemplate(babyPrefab)) return;
    const int seed = OwnRandomRange(0, 1 << 20);
    // In network play the egg is its owner's word: the owner's dog makes it
    // and tells the others where it left, a copy of the dog makes none.
    if (!Connect::IsOffline() && !(Nid() == NID::NoID())) {
        ProjectileController::SpawnEnemyWeaponShot(*this, shot_words::kEnemyEggKind,
                                                   e.Template(babyPrefab), x, y + 12.0f, across, up,
                                                   seed);
        return;
    }
    ProjectileController::SpawnProjectileLocally(e.Template(babyPrefab), this, x, y + 12.0f, across,
                                                 up, -1, 0.0f, seed);
}

void HellDog::HellEatingBite() {
    ++corpseEatingCount;
    const bool satisfied =
        corpseEatingSatisfactionCount > 0 && corpseEatingCount % corpseEatingSatisfactionCount == 0;
    const bool hit = MapUnitHits::HitDeadUnits(this, satisfied ? 15 : 0, DamageType::Bite, 8.0f, x,
                                               y, 0.0f, 0.0f, false, false);
    if (hit) {
        PlaySpecialSound(0.15f);
        // Not in a crowd: ten living units about it and it keeps its fill.
        if (satisfied && !isMegaDog && IsMine() &&
            MapUnitSearches::GetUnitCountInRange(36.0f, 24.0f, x, y, false) <= 9)
            EatenItsFill();
    } else if (enemyAI) {
        enemyAI->SetMentalState(MentalState::Idle);
        usingSpecial = false;
    }
    EffectFeedback::Get().BloodParticles(bloodColor, x, y + 3.0f, EffectsRandom::Range(1, 3), 4.0f,
                                         2.0f, 40.0f, 0.0f, 100.0f);
}

void HellDog::PlayPanicSound() {
    if (decapitated) return;
    if (SoundFeedback::Get().HasPlayer() && soundHolder)
        SoundFeedback::Get().PlaySoundEffectAt(soundHolder->panic, 0.2f, transform().position(),
                                               1.0f + pitchShiftAmount);
}

void HellDog::PlayGreetingSound() {
    if (SoundFeedback::Get().HasPlayer() && soundHolder)
        SoundFeedback::Get().PlaySoundEffectAt(soundHolder->greeting, 0.2f, transform().position(),
                                               1.0f + pitchShiftAmount);
    MapUnitEffects::BotherNearbyMooks(x, y, 80.0f, 32.0f, 5);
}

void HellDog::PlayJumpSound() {
    PlaySpecial2Sound(0.5f, 1.0f + pitchShiftAmount);
}
