#include "enemies/hell/malvorn.hpp"

#include <algorithm>

#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/hell/satan.hpp"

KAVOX_REGISTER(Malvorn) {}

namespace {

void DressMalvorn(engine::Engine&, engine::GameObject& go) {
    if (auto* m = go.GetComponent<Malvorn>()) {
        enemy_templates::SoldierSwitches(*m);
        m->health = m->maxHealth = 3;
        m->speed = 50.0f;
        enemy_templates::DressSoldierVoice(*m);
    }
    // The devil's brain: where it would shoot, it holds the special.
    auto& brain = go.AddComponent<SatanAI>();
    enemy_templates::AddBubbles(go, brain, 26.0f);
}

}  // namespace

KAVOX_ENEMY(Malvorn, "Hell Malvorn", "Hell", &ThemeHolder::malvorn, {"malvorn", "idle"},
            DressMalvorn);

void Malvorn::Update() {
    Mook::Update();
    // A press of the special starts the seven poses from the first.
    if (health > 0 && usingSpecial && !wasUsingSpecial_ && posesLeft <= 0) {
        posesLeft = kSpecialPoses;
        SetFrame(0);
    }
    wasUsingSpecial_ = usingSpecial;
}

void Malvorn::ChangeFrame() {
    if (health > 0 && posesLeft > 0) {
        AnimateSpecial();
        --posesLeft;
        return;
    }
    Mook::ChangeFrame();
}

void Malvorn::AnimateSpecial() {
    SetSpriteOffset(0.0f, 0.0f);
    DeactivateGun();
    frameRate = 0.0334f;
    const int pose = std::clamp(frame() % kSpecialPoses, 0, kSpecialPoses);
    SetCell(kSpecialFirstColumn + pose, kSpecialRow);
    // The sixth pose of each cycle is held.
    if (frame() % kSpecialPoses == 5) frameRate = 0.2f;
}
