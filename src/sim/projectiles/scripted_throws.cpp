#include "projectiles/scripted_throws.hpp"

#include <iterator>

#include "projectiles/cricket_shot.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/thrown_weapon_templates.hpp"
#include "units/character_controller.hpp"

namespace scripted_throws {

namespace {

namespace names = thrown_weapon_templates;

// One weapon: its template, where it leaves the hand, its speed (forwards and
// up) and how many go at once (a fire shotgun's pellets fan out).
struct Throwing {
    const char* weapon;
    const char* templateName;
    float forward, up, xI, yI;
    int count = 1;
};

const Throwing kThrows[] = {
    {"sword", names::kHaldornSword, 6.0f, 15.0f, 270.0f, 0.0f},
    {"machete", names::kJeskanMachete, 6.0f, 12.0f, 300.0f, 0.0f},
    {"knife", names::kFalvorenKnife, 6.0f, 14.0f, 260.0f, 60.0f},
    {"spear", names::kXandruSpear, 6.0f, 12.0f, 360.0f, 0.0f},
    {"flame", names::kFlameBullet, 8.0f, 10.0f, 220.0f, 0.0f, 3},
    {"fire shotgun", names::kFlameShotgun, 8.0f, 10.0f, 320.0f, 0.0f, 5},
    {"flare", names::kLusetteFlare, 6.0f, 14.0f, 200.0f, 120.0f},
    {"arrow", names::kArrow, 8.0f, 12.0f, 400.0f, 0.0f},
    {"cricket", cricket_shot::kTemplate, 8.0f, 10.0f, 400.0f, 0.0f},
};

}  // namespace

bool Throw(engine::GameObject& hero, const std::string& weapon) {
    auto* character = hero.GetComponent<TestMarvadiAnim>();
    if (!character) return false;
    const Throwing* throwing = nullptr;
    for (const Throwing& t : kThrows)
        if (weapon == t.weapon) throwing = &t;
    if (!throwing) return false;
    // The hero's own peer throws for everyone.
    if (!character->IsMine() || character->health <= 0) return true;
    auto& e = engine::Engine::Current();
    if (!e.HasTemplate(throwing->templateName)) return true;
    engine::GameObject& prefab = e.Template(throwing->templateName);
    const float facing = character->FacingSign();
    for (int i = 0; i < throwing->count; ++i) {
        // A fan of pellets (or flames) spread evenly up and down.
        const float spread =
            throwing->count > 1
                ? 40.0f * (static_cast<float>(i) / static_cast<float>(throwing->count - 1) - 0.5f)
                : 0.0f;
        ProjectileController::SpawnProjectileOverNetwork(
            prefab, character, character->x + throwing->forward * facing,
            character->y + throwing->up, throwing->xI * facing, throwing->yI + spread, false,
            character->playerNum(), false, false, 0.0f);
    }
    return true;
}

}  // namespace scripted_throws
