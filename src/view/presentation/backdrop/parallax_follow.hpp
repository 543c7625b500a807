#pragma once
// The backdrop's layers. Each layer follows a target (the camera) by a fraction
// of the target's movement: far layers seem to move slowly, near ones quickly.
// A global drift shared by every layer moves them all sideways (clouds in the
// wind). Every peer draws its own backdrop; nothing here is sent.
//
// A backdrop piece is drawn only where a camera sees it, and most of a level's
// pieces are far from every view: when a renderer draws the engine, a piece of
// its own object alone (no children, this very kind) waits with its new place
// until the renderer has its cameras' views, and moves there only if its
// pictures, moved by as much, may come near one of them. One left waiting moves
// to its latest place the first frame it may be seen, the place it would have
// had moving every frame, so what a camera shows is the same.

#include <cstdint>

#include "engine/engine.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"

namespace engine {
struct CullingViews;
struct RenderRegistry;
}  // namespace engine

// The global drift of all layers, in world units (per second for the speed).
class ParallaxController : public engine::Behaviour {
    KAVOX_COMPONENT(ParallaxController, engine::Behaviour)

  public:
    float setParallaxXSpeed = 0.0f;

    static float ParallaxXSpeed();
    static float ParallaxXOffset();
    // The drift back to 0 and the speed to the given one (a level wakes with 0).
    static void ResetParallaxGlobalValues(float setParallaxSpeed);

    void Awake() override;
    void Start() override;
    void Update() override;
};

class ParallaxFollow : public engine::Behaviour {
    KAVOX_COMPONENT(ParallaxFollow, engine::Behaviour)

  public:
    engine::Vector3 startPos;
    engine::Vector3 originalPos;
    engine::Ref<engine::Transform> followTransform;
    float parallaxXM = 0.5f;
    float parallaxYM = 0.5f;
    bool setup = false;
    float invParallaxXM = 2.0f;
    engine::Vector2 prevFollowTransformPos{1e30f, 1e30f};
    float prevOffset = 0.0f;

    // Binds the layer to a target: it stands at its placed position whenever the
    // target is there, and elsewhere is displaced by its factor times the
    // target's distance from it.
    void SetFollow(engine::Transform* target);

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    // The layer's place for a target at `p` (the late step's move, without the
    // check that anything changed).
    void MoveTo(engine::Vector2 p);

  private:
    // The target's place and the drift a waiting piece is to follow, whether it
    // has yet to move there, and whether it is among this frame's waiting ones.
    engine::Vector2 dueAt_{};
    float dueOffset_ = 0.0f;
    bool due_ = false;
    // A copy of a piece is not among the waiting ones, wherever the piece is.
    struct Listed {
        bool on = false;
        Listed() = default;
        Listed(const Listed&) {}
        Listed& operator=(const Listed&) { return *this; }
    } listed_;
    // Whether this is a ParallaxFollow itself (-1: not yet looked at), and the
    // drawing registry of its engine once looked up.
    std::int8_t plainKind_ = -1;
    const engine::RenderRegistry* registry_ = nullptr;

    void MoveTo(engine::Vector2 p, float offset);
    // Whether this piece waits for the views rather than moving at once.
    bool WaitsForViews();
    // Whether a picture of this piece, moved to its waiting place, may touch a
    // view (all of them within `around`).
    bool MayBeSeen(const engine::CullingViews& culling, const engine::Rect& around) const;
    // Moves the waiting pieces that may be seen (from the renderer's frame).
    static void MoveWaiting(engine::Engine& e, const engine::CullingViews& culling);
};
