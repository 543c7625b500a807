/*
 * Drives three unrelated effects: a knife fixed to a soldier, the flashes and sounds of a force
 * field, and falling droplets that can split on landing. StickIn makes and parents the knife,
 * whose LateUpdate then follows the soldier's state until it hands itself back through EffectDie.
 * The field's Update counts down to Strike, which sets the next countdown itself. A droplet moves
 * until it passes its landing height, then destroys itself and may launch slower copies.
 */
#include "effects/small/stuck_effects.hpp"

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/sound/sound.hpp"
#include "enemies/mook.hpp"
#include "engine/render/sprite_sm.hpp"
#include "presentation/animated_texture.hpp"

KAVOX_REGISTER(ThrowingKnifeEmbedded) {}
KAVOX_REGISTER(ForcefieldElectricity) {}
KAVOX_REGISTER(UrineParticle) {}

using Effects::IPoolableEffectExtensions;

// ---- the embedded knife ----

ThrowingKnifeEmbedded* ThrowingKnifeEmbedded::StickIn(const ThrowingKnifeEmbedded* original,
                                                      Mook& soldier) {
    if (!original) return nullptr;
    auto* knife =
        EffectsController::InstantiateEffect(original, soldier.transform().position(), {});
    if (!knife) return nullptr;
    knife->transform().SetParent(&soldier.transform(), true);
    knife->gameObject().SetActive(true);
    knife->unit = &soldier;
    return knife;
}

void ThrowingKnifeEmbedded::EffectFirstUpdate() {
    SetDoneFirstUpdate(true);
    sprite = GetComponent<engine::SpriteSM>();
    // Keeps the soldier set by StickIn when none is found among the parents.
    if (Mook* m = GetComponentInParent<Mook>(true)) unit = m;
}

void ThrowingKnifeEmbedded::Start() {
    EffectFirstUpdate();
}

void ThrowingKnifeEmbedded::EffectResurrect() {
    life = 3.0f;
    frame = 0;
}

void ThrowingKnifeEmbedded::EffectDie() {
    IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void ThrowingKnifeEmbedded::LateUpdate() {
    IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    life -= engine::Time::deltaTime();
    Mook* m = unit.get();
    // Checked before the soldier is read below; a knife also leaves early when its soldier starts
    // to tumble.
    if (!m || m->tumbling || life <= 0.0f) {
        EffectDie();
        return;
    }
    if (m->IsHeavy()) transform().SetLocalPosition({0.0f, 6.0f, 0.0f});
    // Frame 1 is used whenever canBeAssasinated is off; with 32-pixel cells the picture then
    // starts at x 32.
    frame = m->canBeAssasinated ? m->assasinatedFrame : 1;
    if (engine::SpriteSM* s = sprite.get())
        s->SetLowerLeftPixel(s->pixelDimensions().x * static_cast<float>(frame),
                             s->pixelDimensions().y);
}

// ---- the force field's lightning ----

void ForcefieldElectricity::Update() {
    // Switching emission off also freezes the countdown, which resumes where it stopped.
    if (!enableEmission) return;
    for (auto& ref : spriteFrames)
        if (engine::GameObject* go = ref.get()) {
            // Its world size is the start size, whatever the field's own scale.
            engine::Transform* parent = go->transform().parent();
            // With no parent the local scale is the world scale; the sprite then goes back under
            // the same parent. Repeating this each frame covers a field whose scale changes.
            go->transform().SetParent(nullptr, true);
            go->transform().SetLocalScale({startSize, startSize, startSize});
            go->transform().SetParent(parent, true);
        }
    ticker -= engine::Time::deltaTime();
    if (ticker < 0.0f) Strike();
}

void ForcefieldElectricity::Strike() {
    // Set afresh rather than added to, so a late frame's overshoot is dropped and one Update
    // strikes once at most.
    ticker = EffectsRandom::Range(MinTimeBetweenStrikes, MaxTimeBetweenStrikes);
    ++strikes;
    if (!spriteFrames.empty()) {
        const int i = EffectsRandom::Range(0, static_cast<int>(spriteFrames.size()));
        if (engine::GameObject* go = spriteFrames[static_cast<std::size_t>(i)].get()) {
            go->transform().SetLocalEulerAngles(
                {0.0f, 0.0f, EffectsRandom::Range(-180.0f, 180.0f)});
            for (auto* anim : go->GetComponentsInChildren<AnimatedTexture>(true)) anim->Restart();
            go->SetActive(true);
        }
    }
    if (!LightningAudio.empty())
        if (Sound* sound = Sound::GetInstance())
            sound->PlaySoundEffectAt(LightningAudio[static_cast<std::size_t>(EffectsRandom::Range(
                                         0, static_cast<int>(LightningAudio.size())))],
                                     1.0f, transform().position());
}

// ---- the urine droplet ----

void UrineParticle::Awake() {
    // Reads makeSplashBack, so the flag has to be set before Awake runs; splashing droplets land
    // slightly higher.
    groundHeight = makeSplashBack ? EffectsRandom::Range(-0.38f, -0.33f)
                                  : EffectsRandom::Range(-0.40f, -0.38f);
}

void UrineParticle::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    p.x += xI * dt;
    p.y += yI * dt;
    transform().SetPosition(p);
    yI += gravity * dt;
    if (p.y >= groundHeight) return;
    engine::Destroy(gameObject());
    if (!makeSplashBack || !splashBackPrefab) return;
    const int n = EffectsRandom::Range(2, 5);
    for (int i = 0; i < n; ++i) {
        engine::GameObject& copy =
            gameObject().engine().Instantiate(splashBackPrefab->gameObject(), p, {});
        copy.SetActive(true);
        if (auto* drop = copy.GetComponent<UrineParticle>()) {
            drop->xI = EffectsRandom::Range(-xI, xI) * 0.5f;
            // Landing at -2 gives a rebound of 0.2 to 0.4 upward; sideways a copy gets at most
            // half the speed.
            drop->yI = -yI * EffectsRandom::Range(0.1f, 0.2f);
        }
    }
}
