#pragma once
// The markers on units: a hero wears an arrow in its player's colour above its
// head for as long as it lives, and every player's unit carries a light.
// Installed with the level's effects, it answers the world's word that a hero
// was set up or a player's unit started.

#include "engine/engine.hpp"
#include "feedback/unit_marker_feedback.hpp"

class UnitMarkers : public engine::Behaviour, public UnitMarkerFeedback {
    KAVOX_COMPONENT(UnitMarkers, engine::Behaviour)

  public:
    // The marker over `unit` in its player's colour (made once; a later call
    // recolours it). Null without art or a controller.
    static engine::GameObject* CreateHeroIndicator(Unit& unit);
    // The marker's object under the unit.
    static constexpr const char* kMarkerName = "Hero Indicator";

    void HeroSetUp(Unit& hero) override { CreateHeroIndicator(hero); }
    void AttachLight(Unit& unit) override;
    void Awake() override { UnitMarkerFeedback::Install(this); }
    void OnDestroy() override { UnitMarkerFeedback::Uninstall(this); }
};
