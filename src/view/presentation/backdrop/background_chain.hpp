#pragma once
// A chain hanging in the backdrop between two anchors: each end is a backdrop
// decoration of the level; two ends of the same depth pair, and the lower one
// (or the left one, at equal heights) builds the links, each a small body on a
// hinge to the one before, the last held invisibly at the other anchor. The
// anchor trembles by a ten-thousandth of a unit each frame so the links never
// fall asleep. A chain is each peer's own picture: taking an end away takes
// the links of both ends away and leaves the level's list of doodads as it is.

#include <vector>

#include "engine/engine.hpp"
#include "map/level_kinds.hpp"
#include "presentation/backdrop/parallax_follow.hpp"

namespace engine {
class Rigidbody2D;
}

class BackgroundChain : public ParallaxFollow {
    KAVOX_COMPONENT(BackgroundChain, ParallaxFollow)

  public:
    DoodadType parallaxDist = DoodadType::Parallax1;
    engine::Ref<BackgroundChain> otherEnd;
    engine::Ref<engine::GameObject> link1, link2;
    bool isEnd = true;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    std::vector<engine::Ref<engine::Rigidbody2D>> links;
    float linkLength = 20.0f;
    float reduceGravityWithLength = 0.0f;
    engine::Vector3 jitterPos;

    void Connect(BackgroundChain* chain);
    void DestroyLinks();
    // Pairs with the first unpaired end of the same depth in the level's doodad
    // list (runs 0.05 s after the start).
    void Setup();
    void CreateLinks();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetupLink(engine::GameObject& templ, engine::Vector3 at, engine::Quaternion turn,
                   engine::Rigidbody2D*& previous);
    float setupIn_ = -1.0f;
};
