// The looks objects are dressed in while they are made (see
// feedback/template_dressing.hpp): the "full" sign over an ammunition box, the
// sign over a teleport door, the bolts of the hell portal and the debris pieces
// that hang hidden inside a breakable prop.

#include "effects/content/effects_art.hpp"
#include "effects/content/effects_templates.hpp"
#include "effects/content/sound_content.hpp"
#include "effects/small/doodad_piece.hpp"
#include "engine/engine.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/template_dressing.hpp"
#include "hud/reaction_bubble.hpp"
#include "objects/doodad.hpp"
#include "objects/doodad_piece_look.hpp"
#include "objects/hell_end_portal.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "objects/teleport_door.hpp"
#include "projectiles/shrapnel.hpp"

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

// A debris piece hidden inside a prop, showing the prop's own picture: wood
// bursts into planks with a splinter, anything else into chips with a crack.
// It is the prop's last child, so the numbers of the prop's own parts stay.
void DoodadOwnPiece(engine::GameObject& go, engine::Component* part, float kind) {
    auto* doodad = dynamic_cast<Doodad*>(part);
    const engine::SpriteSM* picture = go.GetComponent<engine::SpriteSM>();
    if (doodad == nullptr || picture == nullptr) return;
    engine::Engine& e = go.engine();
    effects_content::RegisterTemplates(e);
    const bool wood = static_cast<DoodadGibsType>(kind) == DoodadGibsType::Wood;
    engine::GameObject& child = go.CreateChild("Doodad Piece");
    auto& sprite = child.AddComponent<engine::SpriteSM>();
    sprite.Setup(picture->width(), picture->height(), picture->lowerLeftPixel(),
                 picture->pixelDimensions(), picture->sharedMaterial());
    sprite.SetAnchor(picture->anchor());
    sprite.SetOffset(picture->offset());
    auto& sounds = child.AddComponent<SoundHolder>();
    ClipArray death;
    if (auto clip = effects_content::GeneratedClip(wood ? "block_splinter" : "block_crack"))
        death.push_back(std::move(clip));
    sounds.deathSounds = std::move(death);
    auto& piece = child.AddComponent<DoodadPiece>();
    piece.size = 16.0f;
    piece.shrapnelCount = 7;
    piece.soundHolder = &sounds;
    const std::string burst = wood ? "backgroundWoodShrapnel1" : "shrapnelStonePrefab";
    if (engine::GameObject* t = e.FindTemplate(effects_content::TemplateName(burst)))
        if (auto* shrapnel = t->GetComponent<Shrapnel>()) piece.shrapnels = {shrapnel};
    doodad->gibs.emplace_back(&child);
}

bool Register() {
    template_dressing::Register(PickupCreators::kAmmoFullBubble, &AmmoFullBubble);
    template_dressing::Register(kTeleportDoorBubble, &TeleportDoorBubble);
    template_dressing::Register(kHellPortalGrowingZap, &GrowingZap);
    template_dressing::Register(kHellPortalLightning, &Lightning);
    template_dressing::Register(kDoodadPieceLook, &DoodadOwnPiece);
    return true;
}

// Every program that shows the game dresses its objects so.
[[maybe_unused]] const bool kDressed = Register();

}  // namespace

}  // namespace object_looks
