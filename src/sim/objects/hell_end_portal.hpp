#pragma once
// The look of a hell portal: a small rift that grows with the portal's fill,
// and the full portal that appears, crackles with lightning and fades away.
// The exit portal and the portal heroes arrive through both drive it. It is
// presentation: each peer draws its own, and its random draws come from the
// effects' own stream.

#include <string>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class ParticleSystem;
class SpriteSM;
}  // namespace engine

class HellEndPortal : public engine::Behaviour {
    KAVOX_COMPONENT(HellEndPortal, engine::Behaviour)

  public:
    engine::Ref<engine::GameObject> GrowingPortal, BigPortal;
    // The growing rift's core, scaled toward the growing target.
    engine::Ref<engine::GameObject> growingDot;
    engine::Ref<engine::SpriteSM> smallCore;
    // A spark off the growing rift each time it grows; the full portal's bolts.
    engine::Ref<engine::ParticleSystem> growingZap, lightning;
    engine::Color smallCoreColor{1.0f, 0.55f, 0.25f, 1.0f};
    float redFlashTimer = 0.0f;
    float MinLightningInterval = 0.5f, MaxLightningInterval = 3.0f;
    float growingProgress = 0.0f;
    engine::Vector3 growingTargetScale{};
    float ticker = -1.0f;
    float zapTicker = 0.0f;
    float whiteLevel = 1.0f;
    std::string lightningClip = "portal_lightning";
    bool isExitPortal = false;

    // The clip the full portal plays ("portalAppear", "portalAmbient",
    // "portalDisappear"; the growing one "portalGrowingAppear"), and how long.
    const std::string& playingClip() const { return clip_; }

    void SpawnPortal();
    void SpawnGrowingPortal();
    // At 1 or more the full portal; below, the rift grows to `amount` and its
    // core flashes red.
    void SetPortalAmount(float amount);
    void HidePortal();
    void Update() override;

  private:
    void Play(const char* clip);
    // Scales the full portal as its clip goes.
    void AnimateBig(float dt);

    std::string clip_;
    float clipTime_ = 0.0f;
};

// The portal's template parts: a rift and a full portal drawn from the
// "portals" sheet, both hidden until the portal shows one.
void AddHellPortalLooks(engine::GameObject& go, bool isExitPortal);
// The looks of the portal's bolts (see feedback/template_dressing.hpp; the part
// is the bolts' particle system): the zaps of the growing rift and the
// lightning of the open portal.
inline constexpr const char* kHellPortalGrowingZap = "Hell Portal Growing Zap";
inline constexpr const char* kHellPortalLightning = "Hell Portal Lightning";
