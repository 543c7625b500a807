// The looks the vehicles are dressed in while their templates are made (see
// feedback/template_dressing.hpp): the pieces a helicopter breaks into.

#include "effects/gibs/gib.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/template_dressing.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace vehicle_looks {

namespace {

// Five pieces around the middle: cabin, tail, blade, skid and door.
void HelicopterGibs(engine::GameObject& go, engine::Component*, float) {
    go.AddComponent<GibHolder>();
    const struct {
        const char* cell;
        engine::Vector3 at;
    } pieces[] = {{"gib_cabin", {4, 18, 0}},
                  {"gib_tail", {-22, 20, 0}},
                  {"gib_blade", {0, 34, 0}},
                  {"gib_skid", {6, 2, 0}},
                  {"gib_door", {12, 14, 0}}};
    for (const auto& piece : pieces) {
        engine::GameObject& child = go.CreateChild(piece.cell);
        child.transform().SetLocalPosition(piece.at);
        theme_templates::AddCellSprite(child, "helicopter_gibs", piece.cell);
        auto& gib = child.AddComponent<Gib>();
        gib.doesRotate = false;
        gib.hasBloodTrail = false;
        gib.hasSmokeTrail = true;
        gib.size = 4.0f;
        gib.lifeM = 2.0f;
        if (auto* sprite = child.GetComponent<engine::SpriteSM>()) {
            gib.lowerLeftPixel = sprite->lowerLeftPixel();
            gib.pixelDimensions = sprite->pixelDimensions();
            gib.spritePixelHeight = static_cast<int>(sprite->pixelDimensions().y);
        }
    }
}

// Every program that shows the game dresses its helicopters so.
[[maybe_unused]] const bool kDressed =
    (template_dressing::Register(vehicle_templates::kHelicopterGibs, &HelicopterGibs), true);

}  // namespace

}  // namespace vehicle_looks
