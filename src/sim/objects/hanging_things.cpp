/*
 * Holds three behaviours that don't call one another. The spawner swaps itself for one of four
 * templates as it wakes, the collider piece goes inactive once its parent's collider is disabled,
 * and the washing item reads its line's height each frame to place and shear itself.
 */
#include "objects/hanging_things.hpp"

#include <cmath>

#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/level_object_templates.hpp"
#include "objects/zip_line.hpp"

// The hanging body and the bodies and skulls it may hang, all named after the jungle.
KAVOX_LEVEL_OBJECT("Jungle Hanging Body", [](engine::Engine& e, const std::string&) {
    level_object_templates::HangingThingTemplates(e, "Jungle");
});

KAVOX_REGISTER(HangingDudeSpawner) {}
KAVOX_REGISTER(HangingCollider) {}
KAVOX_REGISTER(WashingLineHangingItem) {}

void HangingDudeSpawner::Awake() {
    // Four outcomes, equally likely.
    const std::string* picks[] = {&burningSkull, &burningDude, &otherSkull, &burntDude};
    // The draw comes before the name is checked, so a spawner takes one number from the shared
    // stream even when it hangs nothing.
    const std::string& pick = *picks[engine::Random::Range(0, 4)];
    engine::Engine& e = gameObject().engine();
    if (!pick.empty() && e.HasTemplate(pick)) {
        engine::GameObject& hung =
            e.Instantiate(e.Template(pick), transform().position(), engine::Quaternion::identity(),
                          transform().parent());
        // Every peer hangs the same thing in the same order: it takes the next
        // fixed-order id, as the spawner it replaces did.
        Registry::RegisterDeterminsiticGameObject(hung);
    }
    // Outside the check above, so the spawner goes even if nothing was hung.
    engine::Destroy(gameObject());
}

void HangingCollider::Start() {
    if (engine::Transform* parent = transform().parent())
        parentCollider = parent->gameObject().GetComponent<engine::Collider>();
}

void HangingCollider::Update() {
    // A piece without a parent collider is left alone.
    if (parentCollider && !parentCollider->enabled()) gameObject().SetActive(false);
}

void WashingLineHangingItem::SetZipLine(ZipLine* line) {
    zipLine = line;
}

void WashingLineHangingItem::LateUpdate() {
    const ZipLine* line = zipLine.get();
    if (line == nullptr || Map::State().isEditing) return;
    const engine::Vector3 p = transform().position();
    // An item out of view keeps its old lastHeight, so it catches up with the line when it is next
    // seen.
    if (!CameraFeedback::Get().IsItSortOfVisible(p.x, p.y, 10.0f, 10.0f)) return;
    const float h = line->GetYPos(p.x);
    // The starting value of lastHeight is so low that the first visible frame gets past this
    // check.
    if (std::abs(h - lastHeight) <= 0.001f) return;
    transform().SetPosition({p.x, h + 2.0f, p.z});
    if (auto* sprite = GetComponent<engine::SpriteSM>()) {
        const float half = sprite->width() * 0.5f;
        // The skew is half the rise across the sprite: a line at 10 by its right edge and 6 by its
        // left gives 2.
        sprite->SetSkewY((line->GetYPos(p.x + half) - line->GetYPos(p.x - half)) * 0.5f);
    }
    lastHeight = h;
}
