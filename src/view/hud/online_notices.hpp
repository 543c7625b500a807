#pragma once
// Notices of an online game: who pilots (the host's name, in capitals), and a
// waiting sign shown until every player has joined. Offline both stay out of
// the way.

#include "engine/engine.hpp"

namespace engine::ui {
class Text;
}

class PilotUI : public engine::Behaviour {
    KAVOX_COMPONENT(PilotUI, engine::Behaviour)

  public:
    engine::Ref<engine::ui::Text> text;
    void Start() override;
    void Update() override;
};

class WaitingForOthersHUD : public engine::Behaviour {
    KAVOX_COMPONENT(WaitingForOthersHUD, engine::Behaviour)

  public:
    void Start() override;

  private:
    engine::Routine Watch();
    void SetChildrenActive(bool active);
};
