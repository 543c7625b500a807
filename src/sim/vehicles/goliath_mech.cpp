/*
 * Adds a boss's traits to the walking mech: a combined health share, a changing eye, a boss bar
 * and a death that can finish the level. Damage and Death react after the Mech version has run,
 * and Update watches the brain and later the wreck. levelVictoryOnDeath chooses between the two
 * endings. The template builds the mech first and then hangs the eye on it, under the child name
 * that Awake looks up.
 */
#include "vehicles/goliath_mech.hpp"

#include <algorithm>

#include "ai/goliath_mech_ai.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/boss_arrow_feedback.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "net/connect.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/mech_templates.hpp"
#include "vehicles/mech_weapons.hpp"

KAVOX_REGISTER(GoliathMech) {}

namespace {

// A maximum of 0 or less gives a share of 0, which avoids a division by zero.
float Share(int health, int maxHealth) {
    return maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f;
}

}  // namespace

float GoliathMech::HealthFraction() const {
    const float own = Share(health, maxHealth);
    int sum = health, most = maxHealth;
    for (const MechWeapon* gun : {chainGun1.get(), chainGun2.get()}) {
        // A missing gun leaves both sums, while a gun at 0 still counts in the maximum. Hull 150
        // of 200 with one of two 40-point guns at 0 gives 0.75 alone and 190 of 280, about 0.68,
        // together, so 0.68 is returned.
        if (!gun) continue;
        // A gun below 0 must not eat into the hull's part of the sum. The inner max keeps the
        // clamp's upper bound from falling under its lower one.
        sum += std::clamp(gun->health, 0, std::max(0, gun->maxHealth));
        most += gun->maxHealth;
    }
    return std::min(own, Share(sum, most));
}

void GoliathMech::Awake() {
    Mech::Awake();
    // The copy's own eye and its angry look.
    if (engine::Transform* e = transform().Find("Eye"))
        eye = e->gameObject().GetComponent<engine::SpriteSM>();
    if (!angryEyeMaterial)
        angryEyeMaterial =
            theme_templates::SheetMaterial(gameObject().engine(), "goliath_eye_angry");
}

void GoliathMech::Update() {
    Mech::Update();
    // Once its brain wakes, the boss bar shows it.
    if (!boundBossBar && health > 0) {
        if (auto* brain = GetComponent<GoliathMechAI>(); brain && brain->IsAlerted()) {
            boundBossBar = true;
            HudFeedback::Get().BindBossHealthBar(this);
        }
    }
    // A wreck that won the level keeps the camera on itself.
    if (actionState() == ActionState::Dead && levelVictoryOnDeath) {
        // Repeated on every frame while dead, so the camera stays with a wreck that is still
        // moving.
        CameraFeedback& camera = CameraFeedback::Get();
        camera.SetControlledByTriggerAction(true);
        camera.ForceSlowSnapBack(0.5f, 0.5f);
        camera.SetFollowPos({x, y + 24.0f, 0.0f});
    }
    if (yI < -40.0f) BossArrowFeedback::Get().BossFalling();
}

void GoliathMech::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                         engine::Behaviour* damageSender, float hitX, float hitY) {
    Mech::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // Read after Mech::Damage has changed health. The half is a whole number: with a maxHealth of
    // 200 the eye turns at 99, not at 100, and nothing here turns it back.
    if (health < maxHealth / 2)
        if (engine::SpriteSM* e = eye.get(); e && angryEyeMaterial && !eyeAngry) {
            e->SetSharedMaterial(angryEyeMaterial);
            eyeAngry = true;
        }
}

void GoliathMech::Death(float xI_, float yI_, const DamageObject* damage) {
    Mech::Death(xI_, yI_, damage);
    if (engine::SpriteSM* e = eye.get()) e->gameObject().SetActive(false);
    // The host's world decides the end; the others hear it from the host.
    if (levelVictoryOnDeath && (Connect::IsHost() || Connect::IsOffline()))
        GameModeController::LevelFinish(LevelResult::Success);
    BossArrowFeedback& arrow = BossArrowFeedback::Get();
    // The arrow is let go only if it points at this goliath, so another boss keeps its own.
    if (arrow.ArrowBoss() == &gameObject()) arrow.SetArrowBoss(nullptr);
    if (levelVictoryOnDeath) return;
    // A goliath that leaves the level running takes its weapons with it.
    for (Unit* part : gameObject().GetComponentsInChildren<Unit>(true)) {
        if (part == this || !part->IsAlive()) continue;
        // One more than the part has left, 41 for a gun at 40. Setting health to -1 afterwards
        // puts the part down even if its own Damage took less.
        part->Damage(part->health + 1, DamageType::Bullet, 1.0f, 1.0f, 1, nullptr, x, y);
        part->health = -1;
    }
}

namespace vehicle_templates {

void RegisterGoliathMech(engine::Engine& e) {
    e.RegisterTemplate(kGoliathMech, [](engine::GameObject& go) {
        MakeMechAs(
            go, [](engine::GameObject& body) -> Mech& { return body.AddComponent<GoliathMech>(); });
        auto* goliath = go.GetComponent<GoliathMech>();
        goliath->health = 200;
        for (MechWeapon* gun : {goliath->chainGun1.get(), goliath->chainGun2.get()})
            if (gun) gun->health = 40;
        if (auto* brain = go.GetComponent<GoliathMechAI>()) brain->sightRangeX = 400;
        // The eye sits on the cockpit, over the body, on the side it faces.
        auto& eyeObject = go.CreateChild("Eye");
        eyeObject.transform().SetLocalPosition({10.0f, 24.0f, -0.2f});
        theme_templates::AddCellSprite(eyeObject, "goliath_eye", "goliath_eye");
        goliath->eye = eyeObject.GetComponent<engine::SpriteSM>();
        goliath->angryEyeMaterial =
            theme_templates::SheetMaterial(go.engine(), "goliath_eye_angry");
    });
}

}  // namespace vehicle_templates
