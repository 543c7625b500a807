#pragma once
// How the level's wind looks: every wind cell that shows blowing sand gets a
// tile of the blowing-sand sheet, chosen from its neighbours and turned in
// world space, and the sand dust the wind throws at walls is puffed from the
// effects' own random numbers (each peer its own). Over each tile thin streaks
// run the way the wind blows: every cell's streaks share one material, whose
// texture offset steps through the streak sheet's eight frames while any wind
// runs, so all the level's streaks move together. While a sandstorm rages a
// layer of sand drifts across the view.

#include <vector>

#include "engine/engine.hpp"
#include "feedback/wind_feedback.hpp"

namespace engine {
class AudioSource;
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
    // Whether the deadly band's wall of sand shows, and where its left end is.
    bool BandShown() const;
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
};
