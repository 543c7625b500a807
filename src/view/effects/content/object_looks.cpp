// The looks objects are dressed in while they are made (see
// feedback/template_dressing.hpp): the "full" sign over an ammunition box, the
// sign over a teleport door and the bolts of the hell portal.

#include "effects/content/effects_art.hpp"
#include "engine/engine.hpp"
#include "engine/particles/particle_system.hpp"
#include "feedback/template_dressing.hpp"
#include "hud/reaction_bubble.hpp"
#include "objects/hell_end_portal.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "objects/teleport_door.hpp"

namespace object_looks {

namespace {

// The sign over the box for a hero whose ammunition is full.
void AmmoFullBubble(engine::GameObject& go, engine::Component* part, float) {
    auto* p = dynamic_cast<Pickupable*>(part);
    if (p == nullptr) return;
    engine::GameObject& sign = go.CreateChild("Full bubble");
    sign.transform().SetLocalPosition({0.0f, 14.0f, 0.0f});
    EffectsArt::Get().AddSprite(sign, "interface", "ammo", 12.0f, false,
                                {1.0f, 0.55f, 0.45f, 1.0f});
    auto& bubble = sign.AddComponent<ReactionBubble>();
    bubble.StopBubble();
    p->pickupFullBubble = &bubble;
}

// The sign over a teleport door that a hero nearby may go through.
void TeleportDoorBubble(engine::GameObject& go, engine::Component* part, float) {
    auto* door = dynamic_cast<TeleportDoor*>(part);
    if (door == nullptr) return;
    engine::GameObject& sign = go.CreateChild("Door bubble");
    sign.transform().SetLocalPosition({0.0f, 34.0f, -4.0f});
    EffectsArt::Get().AddSprite(sign, "bubbles", "enter", 12.0f);
    auto& bubble = sign.AddComponent<ReactionBubble>();
    bubble.StopBubble();
    door->bubble = &bubble;
}

// Bolts out of the rift and the portal, drawn additive from the effects sheet.
void Bolts(engine::Component* part, const char* cell) {
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(part))
        EffectsArt::Get().Dress(*system, "fx32", cell, true);
}
void GrowingZap(engine::GameObject&, engine::Component* part, float) {
    Bolts(part, "electric1");
}
void Lightning(engine::GameObject&, engine::Component* part, float) {
    Bolts(part, "electric2");
}

bool Register() {
    template_dressing::Register(PickupCreators::kAmmoFullBubble, &AmmoFullBubble);
    template_dressing::Register(kTeleportDoorBubble, &TeleportDoorBubble);
    template_dressing::Register(kHellPortalGrowingZap, &GrowingZap);
    template_dressing::Register(kHellPortalLightning, &Lightning);
    return true;
}

// Every program that shows the game dresses its objects so.
[[maybe_unused]] const bool kDressed = Register();

}  // namespace

}  // namespace object_looks
