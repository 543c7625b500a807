// The parachute's hit, squash and spring-back.

#include "objects/parachute.hpp"

#include "core/assets/generated_sounds.hpp"
#include "feedback/sound_feedback.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"

KAVOX_REGISTER(Parachute) {
    t.Method("Damage", &Parachute::Damage);
}

namespace {
constexpr float kSquashStep = 0.045f;
}

// Looks for a unit first and for a block only if there is none. Any other owner has to be put in
// otherOwner before the first Update ends, or that Update destroys the parachute.
void Parachute::Awake() {
    sprite = GetComponent<engine::SpriteSM>();
    if (auto* unit = GetComponentInParent<TestMarvadiAnim>(true))
        tvd = unit;
    else if (auto* b = GetComponentInParent<Block>(true))
        block = b;
}

void Parachute::ShowCell(float x) {
    if (engine::SpriteSM* s = sprite.get()) s->SetLowerLeftPixel(x, 32.0f);
}

void Parachute::Damage(DamageObject damage) {
    if (damage.damageType == DamageType::Melee) return;
    if (TestMarvadiAnim* unit = tvd.get()) {
        unit->SetIsParachuteActive(false);
        unit->Tumble();
    } else if (Block* b = block.get()) {
        b->SetIsParachuteActive(false);
    } else if (engine::GameObject* o = otherOwner.get()) {
        gameObject().SetActive(false);
        (void)o;
    }
}

// Has to be called again before each Update for as long as the pressing lasts. Once Update has set
// wasDeformed, further calls only renew the flag, so the sound and the owner's reaction are not
// repeated.
void Parachute::Deform() {
    deformed = true;
    if (wasDeformed) return;
    deformCounter = 0.0f;
    deformFrame = 1;
    ShowCell(32.0f);
    PlayDeformSound();
    if (TestMarvadiAnim* unit = tvd.get()) unit->ParachuteLandedOn();
}

void Parachute::PlayDeformSound() {
    ClipArray clips;
    if (auto clip = generated_sounds::Clip("parachute_squash")) clips.push_back(std::move(clip));
    SoundFeedback::Get().PlaySoundEffectAt(clips, 0.2f, transform().position(), 1.0f, true);
}

void Parachute::Update() {
    const float dt = engine::Time::deltaTime();
    // The flag is used up here, so an Update with no Deform before it counts as the release. While
    // pressed, the cell at 32 is held for just over 0.045 s, then the one at 64 stays.
    if (deformed) {
        deformed = false;
        wasDeformed = true;
        if (deformFrame <= 1) {
            deformCounter += dt;
            if (deformCounter > kSquashStep) {
                ShowCell(64.0f);
                deformFrame = 2;
                deformCounter = 0.0f;
            }
        }
    } else if (wasDeformed) {
        // A full squash goes back through the cell at 32 with a fresh counter. If released while
        // still at 32, it keeps the time already counted and opens sooner. Clearing wasDeformed at
        // the end lets the next landing start afresh.
        if (sprite && sprite->lowerLeftPixel().x > 32.0f) {
            ShowCell(32.0f);
            deformFrame = 1;
            deformCounter = 0.0f;
        }
        if (deformFrame > 0) {
            deformCounter += dt;
            if (deformCounter > kSquashStep) {
                ShowCell(0.0f);
                deformFrame = 0;
                wasDeformed = false;
            }
        }
    }
    if (!tvd && !block && !otherOwner) gameObject().engine().Destroy(gameObject());
}
