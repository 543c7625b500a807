// The pieces the helicopter boss breaks into (see feedback/template_dressing.hpp):
// a hull plate, the tail boom, a rotor blade, the cockpit's frame, a chaingun
// barrel and a bay door, laid out over its hull, each smoking as it flies.

#include "effects/content/gib_pieces.hpp"
#include "feedback/template_dressing.hpp"
#include "vehicles/mammoth_kopter.hpp"

namespace mammoth_kopter_looks {

namespace {

void MammothKopterGibs(engine::GameObject& go, engine::Component*, float) {
    gib_pieces::Dress(go, "mammoth_gibs",
                      {{"mammoth_gib_plate", {0, 34, 0}},
                       {"mammoth_gib_tail", {60, 34, 0}},
                       {"mammoth_gib_blade", {4, 66, 0}},
                       {"mammoth_gib_cockpit", {-40, 32, 0}},
                       {"mammoth_gib_barrel", {-56, 6, 0}},
                       {"mammoth_gib_door", {44, 4, 0}}},
                      true, 6.0f);
}

// Every program that shows the game dresses the boss so.
[[maybe_unused]] const bool kDressed =
    (template_dressing::Register(vehicle_templates::kMammothKopterGibs, &MammothKopterGibs), true);

}  // namespace

}  // namespace mammoth_kopter_looks
