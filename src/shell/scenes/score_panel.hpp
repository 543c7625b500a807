#pragma once
// One player's panel on the score screen as it looks: the player's face in a
// box of the player's colour, a box with a little falling figure for each kill
// and the running score, a box where the round winner's badge lands with a
// puff, and the ready mark. The panel slides in from the left, overshoots,
// knocks back and settles; it can slide away to the right.

#include <string>

#include "effects/sound/sound_holders.hpp"
#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "scenes/death_tally.hpp"

namespace engine {
class Font;
class Renderer;
class Texture;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The panel's slide, in canvas units along x.
struct PanelSlide {
    bool slideIn = false, slideOut = false;
    float slideDelay = 0.0f;
    float targetX = 0.0f, x = 0.0f, velocity = 0.0f;
    bool hitOnce = false, slideInOnce = false;

    enum class Event { None, Waiting, FirstHit, Away };
    // From 300 to the left of `rest`, at 1800 to the right.
    void Begin(float rest);
    // Off to the right, 200 to begin with and 5000 faster each second.
    void SlideAway();
    // One frame: Waiting while the delay runs, FirstHit on the first
    // overshoot, Away once the panel is past 600.
    Event Step(float dt);
};

// The sheets the panels draw from; any may be missing.
struct ScorePanelArt {
    std::shared_ptr<engine::Font> font;
    engine::Texture* faces = nullptr;
    engine::Vector2 faceCell[4]{}, faceSize{32, 32};
    engine::Texture* badge = nullptr;
    engine::Vector2 badgeCell{0, 0}, badgeSize{16, 16};
    engine::Texture* puff = nullptr;
    engine::Vector2 puffCell{0, 0};
    float puffSize = 32.0f;
    int puffFrames = 8;  // the puff lasts as long without its strip
    // The sounds: the badge's stamp, the panel's knock as it lands and its
    // swish as it goes.
    ClipArray badgeSounds, hitSounds, awaySounds;

    static ScorePanelArt Load(engine::Engine& e);
};

class ScorePanel {
  public:
    static constexpr float kPuffFrameTime = 0.05f;

    // Hidden under `parent`, resting at `rest` (canvas units from the middle).
    void Build(engine::GameObject& parent, int player, engine::Vector2 rest,
               const ScorePanelArt& art);
    bool Built() const;

    // The panel appears with the player's face, tinted with `colour`, and
    // starts its slide; the boxes come later.
    void Show(engine::Color colour);
    void ShowBoxes(bool killsBox);
    void SetScore(int score);
    // Kill figure i of n along the kills box (88 apart over them all, each 5
    // to 20), falling at once.
    void AddKillFigure(const DeathObject& kill, int i, int n);
    // The winner's badge lands in the badge box with a puff and a stamp.
    void ShowBadge();
    void ShowReady();
    void SlideAway();
    // One frame of unscaled time; `shake` moves the whole panel.
    void Step(float dt, engine::Vector2 shake);

    const PanelSlide& slide() const { return slide_; }
    int FiguresShown() const { return figureCount_; }
    int FiguresDead() const { return figures_.FiguresDead(); }
    engine::ui::RectTransform* root() const;
    engine::ui::Image* badge() const;
    engine::ui::Image* puff() const;
    // The room between n kill figures, in the figures' world units.
    static float Spacing(int n);

  private:
    void Play(const ClipArray& clips, float volume);

    const ScorePanelArt* art_ = nullptr;
    int player_ = 0;
    engine::Vector2 rest_{0, 0};
    float badgeX_ = 0.0f;
    engine::Ref<engine::ui::RectTransform> root_, deathObjectBase_, badgeHolder_;
    engine::Ref<engine::ui::Image> avatarBox_, killsBox_, badgeBox_, avatar_, badge_, puff_;
    engine::Ref<engine::ui::Text> scoreText_, readyText_;
    DeathTally figures_;
    int figureCount_ = 0;
    float puffTime_ = -1.0f;
    PanelSlide slide_;
};
