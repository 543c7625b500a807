// The looks the vehicles are dressed in while their templates are made (see
// feedback/template_dressing.hpp): the pieces a helicopter breaks into.

#include "effects/content/gib_pieces.hpp"
#include "feedback/template_dressing.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace vehicle_looks {

namespace {

// Five pieces around the middle: cabin, tail, blade, skid and door.
void HelicopterGibs(engine::GameObject& go, engine::Component*, float) {
    gib_pieces::Dress(go, "helicopter_gibs",
                      {{"gib_cabin", {4, 18, 0}},
                       {"gib_tail", {-22, 20, 0}},
                       {"gib_blade", {0, 34, 0}},
                       {"gib_skid", {6, 2, 0}},
                       {"gib_door", {12, 14, 0}}},
                      false, 4.0f);
}

// Every program that shows the game dresses its helicopters so.
[[maybe_unused]] const bool kDressed =
    (template_dressing::Register(vehicle_templates::kHelicopterGibs, &HelicopterGibs), true);

}  // namespace

}  // namespace vehicle_looks
