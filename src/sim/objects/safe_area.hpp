#pragma once
// A shelter marker: the sandstorm hides units at the registered shelter
// nearest to them. It registers itself when it starts and leaves the storm's
// list when it goes; in a level without a storm it registers nowhere.

#include "objects/doodad.hpp"

namespace engine {
class SpriteSM;
}

// The template a level's shelters are made from.
inline constexpr const char* kSafeAreaTemplate = "Safe Area";

namespace World {

class DoodadSafeArea : public Doodad {
    KAVOX_COMPONENT(DoodadSafeArea, Doodad)

  public:
    engine::SpriteSM* sprite = nullptr;

    void Start() override;
    void OnDestroy() override;

    static void RegisterTemplates(engine::Engine& e);
};

}  // namespace World
