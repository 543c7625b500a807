#pragma once
// The pad maps the player saved from the key-binding menu ("gamePadMapping1" to
// "gamePadMapping4" in the options) given to the first pad of pad players 0 to
// 3. Pads connect after start-up and come and go, so the options are looked at
// each frame: when a player's first pad or its saved text changes, the pad gets
// the saved map, or the game's own layout when nothing is saved. A saved text
// that cannot be read leaves the pad on the game's layout, with one warning,
// and stays in the options untouched.

#include <array>
#include <string>
#include <string_view>

#include "engine/engine.hpp"

class SavedPadMaps final : public engine::EngineService {
  public:
    explicit SavedPadMaps(engine::Engine& e) : engine_(e) {}
    std::string_view ServiceName() const override { return "Saved pad maps"; }
    void OnBeginFrame() override;

  private:
    struct Applied {
        int pad = -1;
        std::string text;
    };
    engine::Engine& engine_;
    std::array<Applied, 4> applied_;
};
