#pragma once
// A backdrop laid out at once, without hand placement: when its object wakes,
// the generator makes every piece of its theme's recipe (parallax_layout.hpp)
// from the theme's template sets, parents them to itself and binds each
// parallax piece to the follow target. Each peer lays out its own backdrop from
// the effects' random stream.

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "map/level_kinds.hpp"
#include "presentation/backdrop/parallax_layout.hpp"

// The backdrop templates of a theme, by set. The first four hold parallax
// layers; the foliage is plain sprites.
struct BackdropSets {
    std::vector<std::string> parallaxClouds, parallax3, parallax2, parallax1, foliageBackground;
    const std::vector<std::string>& Of(BackdropSet set) const;
};

class ParallaxGenerator : public engine::Behaviour {
    KAVOX_COMPONENT(ParallaxGenerator, engine::Behaviour)

  public:
    BackdropSets themeHolder;
    engine::Ref<engine::Transform> parallaxFollowTransform;
    LevelTheme levelTheme = LevelTheme::Jungle;

    void Awake() override;
    // The pieces made, in layout order.
    const std::vector<engine::Ref<engine::GameObject>>& Pieces() const { return pieces_; }

  private:
    std::vector<engine::Ref<engine::GameObject>> pieces_;
};
