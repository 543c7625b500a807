// The pieces the helicopter boss breaks into (see feedback/template_dressing.hpp):
// a hull plate, the tail boom, a rotor blade, the cockpit's frame, a chaingun
// barrel and a bay door, laid out over its hull, each smoking as it flies.

#include "effects/gibs/gib.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/template_dressing.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/mammoth_kopter.hpp"

namespace mammoth_kopter_looks {

namespace {

void MammothKopterGibs(engine::GameObject& go, engine::Component*, float) {
    go.AddComponent<GibHolder>();
    const struct {
        const char* cell;
        engine::Vector3 at;
    } pieces[] = {{"mammoth_gib_plate", {0, 34, 0}},   {"mammoth_gib_tail", {60, 34, 0}},
                  {"mammoth_gib_blade", {4, 66, 0}},   {"mammoth_gib_cockpit", {-40, 32, 0}},
                  {"mammoth_gib_barrel", {-56, 6, 0}}, {"mammoth_gib_door", {44, 4, 0}}};
    for (const auto& piece : pieces) {
        engine::GameObject& child = go.CreateChild(piece.cell);
        child.transform().SetLocalPosition(piece.at);
        // The piece first, so that the boss finds it as the child's first part.
        auto& gib = child.AddComponent<Gib>();
        theme_templates::AddCellSprite(child, "mammoth_gibs", piece.cell);
        gib.doesRotate = true;
        gib.hasBloodTrail = false;
        gib.hasSmokeTrail = true;
        gib.size = 6.0f;
        gib.lifeM = 2.0f;
        if (auto* sprite = child.GetComponent<engine::SpriteSM>()) {
            gib.lowerLeftPixel = sprite->lowerLeftPixel();
            gib.pixelDimensions = sprite->pixelDimensions();
            gib.spritePixelHeight = static_cast<int>(sprite->pixelDimensions().y);
        }
    }
}

// Every program that shows the game dresses the boss so.
[[maybe_unused]] const bool kDressed =
    (template_dressing::Register(vehicle_templates::kMammothKopterGibs, &MammothKopterGibs), true);

}  // namespace

}  // namespace mammoth_kopter_looks
