/*
 * Runs the wave from birth to end: Setup stores whose it is and makes the first try, then Update
 * grows the range, moves the sprite to the matching column and tries again on a fixed step.
 * TryRevive alone raises units and gives up at once on a peer that does not own the blast, so
 * there the wave only grows and shows. A success sets the delay that holds Update back. Awake has
 * to come before the first Update, because growth is measured against the life saved there.
 */
#include "heroes/roster/revive_blast.hpp"

#include <algorithm>
#include <cmath>

#include "core/assets/generated_sounds.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/sound_feedback.hpp"
#include "net/instantiation_controller.hpp"
#include "net/rpc_security.hpp"
#include "terrain/theme_templates.hpp"
#include "units/character_controller.hpp"
#include "units/unit_effects.hpp"

namespace {
constexpr float kStep = 0.0334f;
constexpr int kCellPixels = 32;
}  // namespace

// Two units of range make one column: 31 gives 5.5, so column 5, and from 50 on it stays at 15.
int ReviveBlast::SpriteColumn(float r) {
    return static_cast<int>(std::floor(std::clamp((r - 20.0f) * 0.5f, 0.0f, 15.0f)));
}

void ReviveBlast::Awake() {
    NetworkObject::Awake();
    lifeStart = life;
}

void ReviveBlast::Setup(int PlayerNum, TestMarvadiAnim* ReviveSource) {
    // A blast serves only a hero of its own owner's.
    if (ReviveSource != nullptr && ReviveSource->Owner() != Owner() &&
        !(ReviveSource->IsMine() && IsMine()))
        return;
    playerNum = PlayerNum;
    reviveSource = ReviveSource;
    TryRevive();
}

bool ReviveBlast::TryRevive() {
    if (!IsMine()) return false;
    const engine::Vector3 at = transform().position();
    if (!MapUnitEffects::ReviveDeadUnits(at.x, at.y, range + 4.0f, playerNum, 1, playerNum >= 0,
                                         reviveSource.get(), true))
        return false;
    // The count goes up after the sound, so the first revive plays at pitch 0.9, the second at
    // 0.96 and the tenth and later ones at 1.4.
    SoundFeedback& s = SoundFeedback::Get();
    if (s.HasPlayer())
        s.PlaySoundEffectAt(reviveClips, 0.4f, at,
                            0.9f + std::min(0.06f * static_cast<float>(reviveCount), 0.5f));
    // While this runs Update does nothing else, so neither life nor range moves for 0.15 s.
    delay = 0.15f;
    reviveCounter = kStep;
    ++reviveCount;
    return true;
}

void ReviveBlast::Update() {
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, kStep);
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    life -= dt;
    if (life <= 0.0f) {
        TryRevive();
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    // Growth slows from 32 units a second at full life to about 3.2 at the end, some 35 units in
    // all.
    range += dt * rangeGrowRate * (0.9f * life / lifeStart + 0.1f);
    if (engine::SpriteSM* sprite = reviveBlastSprite.get())
        sprite->SetLowerLeftPixel(
            {static_cast<float>(SpriteColumn(range) * kCellPixels), sprite->lowerLeftPixel().y});
    reviveCounter += dt;
    while (reviveCounter >= kStep) {
        reviveCounter -= kStep;
        TryRevive();
    }
}

namespace revive_blast {

void Register(engine::Engine& e) {
    if (!e.HasTemplate(ReviveBlast::kTemplate)) {
        e.RegisterTemplate(ReviveBlast::kTemplate, [](engine::GameObject& go) {
            auto& blast = go.AddComponent<ReviveBlast>();
            blast.reviveClips = {};
            if (auto c = generated_sounds::Clip("hero_andrevo_revive_wave"))
                blast.reviveClips.push_back(std::move(c));
            auto& art = go.CreateChild("Wave");
            theme_templates::AddSprite(
                art, {"revive_blast", "revive_blast_0", engine::Color::white(), kCellPixels}, true);
            if (auto* sprite = art.GetComponent<engine::SpriteSM>()) {
                sprite->SetAnchor(engine::SpriteAnchor::MiddleCenter);
                blast.reviveBlastSprite = sprite;
            }
        });
    }
    InstantiationController::AddSpawnable({ReviveBlast::kTemplate, ReviveBlast::kTemplate});
}

}  // namespace revive_blast

KAVOX_REGISTER(ReviveBlast) {
    // The blast's owner made it with its hero's special: only it names the
    // blast's player and hero.
    AllowedRPC(t, "Setup", &ReviveBlast::Setup, RpcRule::OwnerOnly);
}
