/*
 * Gives a unit its light and its coloured hero marker, which is found again by its child name so
 * that repeated calls recolour one marker instead of stacking up several.
 */
#include "effects/small/unit_markers.hpp"

#include "effects/content/effects_art.hpp"
#include "effects/effects_controller.hpp"
#include "engine/render/sprite_sm.hpp"
#include "players/hero_controller.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(UnitMarkers) {}

void UnitMarkers::AttachLight(Unit& unit) {
    EffectsController::AttachLight(unit);
}

engine::GameObject* UnitMarkers::CreateHeroIndicator(Unit& unit) {
    if (!EffectsController::instance()) return nullptr;
    const engine::Color colour = HeroController::GetHeroColor(unit.playerNum());
    engine::Transform& t = unit.transform();
    engine::GameObject* marker = nullptr;
    // The search stops at the first child with the marker's name.
    for (int i = 0; i < t.childCount() && !marker; ++i)
        if (t.GetChild(i)->gameObject().name() == kMarkerName)
            marker = &t.GetChild(i)->gameObject();
    if (!marker) {
        marker = &unit.gameObject().CreateChild(kMarkerName);
        // The anchor sits at half the unit's height: y = 100 and height 20 put it at 110, and the
        // arrow's offset of 18 is counted from there.
        marker->transform().SetPosition(
            {unit.x, unit.y + unit.height * 0.5f, t.position().z - 0.5f});
        // The arrow floats over the head, above the marker's anchor.
        engine::GameObject& arrow = marker->CreateChild("Hero Indicator Arrow");
        arrow.transform().SetLocalPosition({0.0f, 18.0f, 0.0f});
        EffectsArt::Get().AddSprite(arrow, "smallfx", "hero_marker", 8.0f);
    }
    // Runs for a found marker as well as a new one, which is how a changed player colour reaches
    // it.
    for (auto* sprite : marker->GetComponentsInChildren<engine::SpriteSM>(true))
        sprite->SetColor(colour);
    return marker;
}
