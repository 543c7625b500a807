#pragma once
// How the level's wind looks: every wind cell that shows blowing sand gets a
// tile of the blowing-sand sheet, chosen from its neighbours and turned in
// world space, and the sand dust the wind throws at walls is puffed from the
// effects' own random numbers (each peer its own). Over each tile thin streaks
// run the way the wind blows: every cell's streaks share one material, whose
// texture offset steps through the streak sheet's eight frames while any wind
// runs, so all the level's streaks move together. While a sandstorm rages a
// layer of sand drifts across the view, and behind it a see-through sand
// backdrop fades in over 3 s to half opacity (and out over 3 s when the storm
// stops), its texture drifting the way the wind blows.

#include <vector>

#include "engine/engine.hpp"
#include "feedback/wind_feedback.hpp"

#include <memory>

namespace engine {
class AudioSource;
class Material;
class SpriteSM;
}  // namespace engine

class WindLooks : public engine::Behaviour, public WindFeedback {
    KAVOX_COMPONENT(WindLooks, engine::Behaviour)

  public:
    // The looks of a level: one under the effects' root.
    static void AddToLevel(engine::GameObject& root);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void WindDust(float x, float y, float offsetRadius, float xI, float yI, float chance) override;

    // Tiles shown this frame (for tests and screenshots).
    int ShownTiles() const { return shown_; }
    // Sand grains drifting over the view while a storm rages.
    int DriftingGrains() const { return grains_; }
    // Whether the deadly band's wall of sand shows.
    bool BandShown() const;
    // The band's wall: world x of its two ends, and the ground line its dust
    // runs along (the lowest ground of the column it stands in).
    float BandLeft() const { return bandLeft_; }
    float BandRight() const { return bandRight_; }
    float BandGroundY() const { return bandGroundY_; }
    // The sand backdrop: whether it shows, and its material (its "_Opacity",
    // and the "_MainTex" and "_DistortTex" offsets the storm's direction signs).
    bool BackdropShown() const;
    engine::Material* BackdropMaterial() const { return backdropMaterial_.get(); }
    // The drifting sand's own material, with its "_SandTex" and "_DistortTex"
    // offsets signed by the storm's direction.
    engine::Material* ForegroundMaterial() const { return foregroundMaterial_.get(); }

    // The backdrop's fade and its full opacity.
    static constexpr float kBackdropFade = 3.0f;
    static constexpr float kBackdropOpacity = 0.5f;
    // The wall reaches this far beyond the band's length behind it, and its
    // ground dust rises this far ahead of its front.
    static constexpr float kTailExtraLength = 20.0f;
    static constexpr float kGroundParticleOffset = 40.0f;
    // The storm's wind loop as it plays (0 when silent): it swells while a storm
    // is on and fades after.
    float WindVolume() const;
    // The frame the shared streak material shows (0 to 7).
    int StreakFrame() const { return static_cast<int>(streakCounter_); }

    // Seconds a streak frame shows, and the frames side by side on the sheet.
    static constexpr float kStreakFrameRate = 0.0333f;
    static constexpr int kStreakFrames = 8;

  private:
    engine::SpriteSM* TileSprite(int index);
    void DriftSand();
    void WindLoop();
    void DrawBand();
    void AnimateStreaks();
    void SetUpMaterials();
    void SignOffsets(int direction);
    void FadeBackdrop();

    std::vector<engine::Ref<engine::GameObject>> tiles_;
    struct Grain {
        engine::Ref<engine::GameObject> go;
        float u, v, pace;  // where across and up the view it starts, and its pace
    };
    std::vector<Grain> sand_;
    int shown_ = 0;
    int grains_ = 0;
    float sandTime_ = 0.0f;
    float streakCounter_ = 0.0f;
    engine::Ref<engine::AudioSource> windSource_;
    engine::Ref<engine::GameObject> band_;
    float windVolume_ = 0.0f;
    bool windPlaying_ = false;
    float bandLeft_ = 0.0f, bandRight_ = 0.0f, bandGroundY_ = 0.0f;
    float bandDust_ = 0.0f;

    engine::Ref<engine::GameObject> backdrop_;
    std::shared_ptr<engine::Material> backdropMaterial_, foregroundMaterial_;
    // The foreground offsets as the look was made, put back when it goes.
    engine::Vector2 originalSandOffset_{}, originalDistortOffset_{};
    // The fade's timer (0 to 3 s) and which way it runs: +1 showing, -1 hiding,
    // 0 still.
    float backdropTimer_ = 0.0f;
    int backdropFading_ = 0;
    bool wasRaging_ = false, wasStorming_ = false;
    float backdropDrift_ = 0.0f;
};
