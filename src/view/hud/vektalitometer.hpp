#pragma once
// The Vektality meter across the bottom of the screen and the row of level
// icons above it, shown in play while the campaign asks for its Vektality
// scoreboard (the explosion run does).
//
// The meter is five segments that fill one after another as the level's
// Vektality rises (full at 12, 37, 87, 162 and 362), a highlight behind them
// that flashes white when the value jumps up and red when it falls, and a fist
// riding the tip of the filling segment. The icons show one per Vektality
// level reached: each pops in on a spring, the row stays centred 12 units
// apart, and an icon shrinks away when its level is lost.

#include <array>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/render/image.hpp"

namespace engine {
struct Texture;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

// The sparks along the filling part of the meter: small white squares that
// stand where they are put and fade out over their life.
class VektalitySparks : public engine::Behaviour {
    KAVOX_COMPONENT(VektalitySparks, engine::Behaviour)

  public:
    static constexpr int kPool = 48;
    // Builds the pool under `parent` (the meter's own element).
    static VektalitySparks& AddTo(engine::GameObject& parent);
    // One spark at `at` (the meter's canvas units), `size` across, living
    // `energy` seconds; false when every spark of the pool is alive.
    bool Emit(engine::Vector2 at, float size, float energy);
    // Where the living sparks stand.
    std::vector<engine::Vector2> AlivePositions() const;

    void Update() override;

  private:
    struct Spark {
        engine::Ref<engine::ui::Image> image;
        float life = 0.0f, energy = 0.0f;
    };
    std::array<Spark, kPool> sparks_;
};

// One segment: its fill, two strips of streaks over it whose texture scrolls,
// each at its own speed, a glow over the part the next segment does not cover
// yet, and sparks thrown along that part.
class VektalityBar : public engine::Behaviour {
    KAVOX_COMPONENT(VektalityBar, engine::Behaviour)

  public:
    // The streaks' texture repeats every so many pixels across and up, so a
    // cell scrolled by a whole period shows the same picture.
    static constexpr int kStripPeriodX = 32;
    static constexpr int kStripPeriodY = 8;
    // A streak texture wide enough for a strip across a wide screen.
    static engine::Image StripPicture();

    // Places the segment (canvas units) and takes the meter's width.
    void Setup(engine::Vector2 pos, float width, float unit);
    // This frame's drawing with its own degree `m` and the next one's `invM`.
    void SetSize(float m, float invM);

    float screenWidth = 200.0f;
    std::vector<engine::Ref<engine::ui::Image>> sprites;
    engine::Texture* stripSheet = nullptr;
    bool scrollLowerLeft = true;
    float scrollCounter = 0.0f;
    int sCount = 0;
    float scrollXSpeed = 2.0f, scrollYSpeed = 5.0f;
    int secondaryBarsHeight = 5;
    float glowCounter = 0.0f;
    float glowPulseSpeed = 15.0f;
    engine::Color glowColor1{1, 1, 1, 1}, glowColor2{1, 1, 1, 1};
    engine::Ref<engine::ui::Image> backgroundSprite, glowSprite;
    engine::Ref<VektalitySparks> particleEmitter;
    float particleCounter = 0.0f;
    float particleRate = 0.1f;
    int particleCount = 6;
    float particleMassing = 0.0f;
    // The sparks' sizes and lives (world units and seconds).
    float minSize = 1.0f, maxSize = 2.0f;
    float minEnergy = 0.2f, maxEnergy = 0.5f;

    // The lower-left pixel of strip number `d`'s cell after `seconds` of
    // scrolling, before it is brought within the texture's period.
    static engine::Vector2 ScrolledCell(float seconds, float xSpeed, float ySpeed, int d);

  private:
    float unit_ = 1.0f;
    engine::Vector2 pos_{0, 0};
};

class Vektalitometer : public engine::Behaviour {
    KAVOX_COMPONENT(Vektalitometer, engine::Behaviour)

  public:
    static Vektalitometer* Instance();
    // Builds the meter and the level icons on the HUD canvas object.
    static Vektalitometer& AddTo(engine::GameObject& canvas, engine::Texture* sheet = nullptr,
                                 engine::Vector2 fistCell = {0, 0},
                                 engine::Vector2 cellSize = {16, 16});
    // Shows the meter exactly while the level runs, no level is being edited
    // and the campaign shows its Vektality.
    static void Reset();
    static bool ShouldShow();

    static float GetFirstBarDegree(float vektality);
    static float GetSecondBarDegree(float vektality);
    static float GetThirdBarDegree(float vektality);
    static float GetFourthBarDegree(float vektality);
    static float GetFifthBarDegree(float vektality);
    // The segment (1 to 5) the fist rides at `vektality`.
    static int SegmentOf(float vektality);

    float width = 200.0f;
    float padding = 0.13f;
    float bootomPadding = 0.05f;
    float lastVektalityValue = 0.0f;
    float hilightM = 0.0f, redM = 0.0f;
    bool decreasing = false;
    std::array<engine::Ref<VektalityBar>, 5> bars;
    engine::Ref<engine::ui::RectTransform> backgroundBar, highlightBar, fist;
    engine::Ref<engine::ui::Image> highlightImage;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Place();
    engine::Vector2 placedFor_{-1, -1};
    engine::Vector2 origin_{0, 0};
    float unit_ = 1.0f;
};

// One level icon.
class MookAlertIcon : public engine::Behaviour {
    KAVOX_COMPONENT(MookAlertIcon, engine::Behaviour)

  public:
    void Appear();
    void Disappear();
    void SetPosition(float newTargetX) { targetX = newTargetX; }
    // One step of its motion (`unit` canvas units a world unit).
    void Step(float dt, float unit);

    engine::Ref<engine::ui::Image> sprite;
    float scale = 0.1f, scaleI = 0.0f;
    bool disappearing = false, appearing = false;
    float targetX = 0.0f, x = 0.0f;
    float appearDelay = 0.0f;
    // Whether the icon is in the row at all (appearing, resting or shrinking).
    bool active = false;
    float iconSize = 14.0f;

  private:
    void Apply(float unit);
};

class MookAlertLevelIndicator : public engine::Behaviour {
    KAVOX_COMPONENT(MookAlertLevelIndicator, engine::Behaviour)

  public:
    static constexpr int kIcons = 8;
    std::array<engine::Ref<MookAlertIcon>, kIcons> icons;
    // Off for the whole level in deathmatch, the duel, the explosion run and
    // the race.
    bool switchedOff = false;

    void Start() override;
    void Update() override;
};
