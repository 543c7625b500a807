#pragma once
// The corner display of one player slot on the game's HUD canvas: the hero's
// avatar in a frame of the player's colour, the lives (or round wins), the
// special icons, the fuel gauge, and the flex and perk icons. Players 0 and 1
// sit in the bottom corners (left, right), 2 and 3 in the top corners; the
// right-hand corners mirror the layout.

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "objects/pickup_type.hpp"

namespace engine {
class Texture;
class Font;
namespace ui {
class RectTransform;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The sheet of the HUD's small icons: a row of flex-power cells and a row of
// perk cells, each `cellSize` pixels square, starting at the given cells.
struct HudIconSheet {
    engine::Texture* sheet = nullptr;
    engine::Vector2 flex{0, 0}, perk{0, 0};
    float cellSize = 16;
};

class PlayerHUD : public engine::Behaviour {
    KAVOX_COMPONENT(PlayerHUD, engine::Behaviour)

  public:
    static constexpr int AvatarSize = 32;
    // Columns of the avatar's moods in its row of faces.
    static constexpr int AvatarOffsetCalm = 0, AvatarOffsetAngry = 32, AvatarOffsetFire = 64,
                         AvatarOffsetDead = 96;
    // A special's frames are twice as wide as a face: the face and what it
    // lets loose beside it.
    static constexpr int AvatarSpecialSize = 64;
    static constexpr int kSpecialFrames = 6;
    static constexpr float kSpecialFrameStep = 0.033f;
    enum class Mood { Calm, Angry, Fire, Dead };
    static constexpr int kMaxSpecialIcons = 8;
    static constexpr int kMaxPerkIcons = 6;

    using IconSheet = HudIconSheet;

    // Builds the display's elements under this object (a canvas element).
    void Build(std::shared_ptr<engine::Font> font, engine::Texture* avatarSheet,
               engine::Vector2 avatarCell, engine::Vector2 avatarCellSize, engine::Color frame,
               IconSheet icons = {});
    void Setup(int lives, int playerNum);
    // "LIVES 3" or "WINS 2", the word in the player's language.
    void SetLives(int lives);
    void SetWins(int wins);
    // The special's frames (the "special_<hero>" strip of the
    // "hero_special_avatars" sheet, `cellSize` each, frame 0 at `cell`).
    void SetSpecialFrameSheet(engine::Texture* sheet, engine::Vector2 cell,
                              engine::Vector2 cellSize);
    // The avatar plays the special's frames 0 to 5, one every 0.033 s, and
    // holds the last until `time` has passed; meanwhile calm, angry and firing
    // faces are ignored and a death ends it. The special icons hide and come
    // back 0.33 s after it ends. A second call starts over.
    void SetAvatarSpecialFrame(float time);
    void StopUsingSpecialFrame();
    // Frame `avatarFrame` of the special (while one shows), else that column
    // of faces.
    void SetAvatarFrame(int avatarFrame);
    bool isUsingSpecialFrame = false;
    float specialFrameTime = 0.0f;
    float specialCounter = 0.0f;
    int specialFrame = 0;
    // The small "+1" beside the HUD, hidden from the start: started, it rises
    // 5 units a second for its 4/3 s, blinking every 0.099 s and fading over
    // its last third of a second. Nothing in play starts it; a life gained
    // shows the free-life sign over the hero instead.
    void ShowPlusOne();
    bool PlusOneShown() const;
    float plusCounter = 0.0f, plusFlashCounter = 0.0f, plusColorM = 1.0f;
    // The special icons: one per special in hand.
    void SetGrenades(int count);
    // The fuel gauge, 0 to 1, in the special icons' place; hidden below 0. A
    // warning turns it red for a quarter second.
    void SetFuel(float fuel, bool red = false);
    // The flex-power icon: hidden without one; its cell follows the power
    // (golden light, invulnerability, air jump, teleport; allure keeps the
    // cell it had).
    void SetFlexPower(PickupType power);
    // A perk's icon: a kill-counter perk shows "kills/required"; another one
    // shows how many are stacked ("x2", "x3", ...) once there are two.
    // Kill counters come first in the row, a little further out.
    void AddPerkToHUD(const std::string& perk, bool killCounter = false, int kills = 0,
                      int required = 0, int iconCell = 0);
    void RemovePerkFromHUD(const std::string& perk);
    // The avatar's face: calm clears the dead mark, angry and firing leave it,
    // dead sets it. `avatarCell` is the calm face's cell; the others lie to its
    // right.
    void SetAvatarCalm();
    void SetAvatarAngry();
    void SetAvatarFire();
    // A gunfire frame of the primary face (columns 5 to 7 of its row: the
    // shouting face behind a growing muzzle flash); ignored while a special
    // frame shows.
    static constexpr int kFireFrameFirst = 5, kFireFrameLast = 7;
    void SetAvatarFireFrame(int frame);
    void SetAvatarDead();
    // The hero's own face (its calm cell; the other moods lie to its right),
    // shown in the mood it is in, and the special icons' picture.
    void SetAvatarSheet(engine::Texture* sheet, engine::Vector2 cell, engine::Vector2 cellSize);
    // A pair of heroes (player_hud_faces.cpp): the first (primary) face in
    // the avatar's place, the second as large, 12 layout units towards the
    // screen's middle and 2 lower, behind the first; each the calm cell of its
    // row of moods, and the texts and icons move out to make room. The mood calls above then show
    // on the face `SetActiveFace` names; `ShowPairMood` sets either one.
    void GoToDoubleAvatarMode(engine::Texture* sheet, engine::Vector2 first, engine::Vector2 second,
                              engine::Vector2 cellSize);
    void LeaveDoubleAvatarMode();
    bool InDoubleAvatarMode() const { return doubleMode_; }
    void SetActiveFace(bool primary);
    void ShowPairMood(bool primary, Mood m);
    void SetSpecialIcon(engine::Texture* sheet, engine::Vector2 cell, engine::Vector2 cellSize);
    // A special tried with none left: red (the first `grenadeOriginalCount`
    // icons shown in red), normal, red, normal, red at 0.2 s steps, normal again
    // at 1 s and 1.1 s; only while the HUD is shown.
    void FlashSpecialIcons();
    // The face-hugger warning: a sickly green face over the avatar while a
    // hugger holds the hero.
    void ShowFaceHugger();
    void HideFaceHugger();
    bool faceHuggerShown = false;
    int grenadeOriginalCount = 3;
    bool specialIconsRed = false;
    // The avatar flickers through greys every 0.033 s for `flashTime` seconds
    // (whole cycles of four) and ends on its own colour; only while the HUD is
    // shown. `primaryAvatar` false flashes a pair's second face (nothing
    // without a pair).
    void FlashAvatar(float flashTime, bool primaryAvatar);
    // A running hero's face bobs: bounced down, its cell sits one pixel lower
    // in the sheet; up, where its mood put it. The row stays through every
    // change of mood and through a special's frames. `useFirstAvatar` false
    // is a pair's second face.
    void SetAvatarBounceDown(bool useFirstAvatar);
    void SetAvatarBounceUp(bool useFirstAvatar);
    bool AvatarBouncedDown(bool useFirstAvatar) const;
    // The avatar's tint: each grey doubled, as the avatar's shader does (0.5 is
    // its own colour).
    static engine::Color FlashTint(float grey);
    Mood mood = Mood::Calm;
    void Hide();
    void Show();
    // The place of its corner on the canvas (the avatar's middle), from the
    // canvas's size in units, the banner's rise and the canvas units of one
    // screen pixel.
    static engine::Vector2 CornerPosition(int playerNum, engine::Vector2 canvasSize,
                                          float titleOffset, float unitsPerPixel);

    int playerNum = -1;
    int direction = 1;
    // How much wider and taller than the avatar's backing its frame in the
    // player's colour is, in the HUD's units (the avatar is 32.1 wide).
    float playerBorderPadding = 10.0f;
    bool hidden = false;
    bool SetToDead = false;
    int grenades = 0;
    double fuelWarningTime = -1.0;
    std::string livesText;
    // Online, the player's name under the HUD's row, in capitals; empty and
    // hidden offline.
    std::string nameText;
    void SetName(const std::string& name);
    PickupType flexPower = PickupType::None;
    // The flex icon's cell in its row (-1 before the first power).
    int flexCell = -1;
    struct PerkIcon {
        std::string name, text;
        bool killCounter = false;
        int iconCell = 0;
    };
    std::vector<PerkIcon> perks;

    void LateUpdate() override;

    // Where perk icon i sits in the row (kill counters first).
    std::vector<int> PerkOrder() const;

  private:
    void ShowMood(Mood m);
    // The two faces of a pair and which one the moods go to.
    bool doubleMode_ = false, activePrimary_ = true;
    engine::Ref<engine::ui::RectTransform> avatar2_;
    engine::Ref<engine::ui::Image> avatar2Image_;
    engine::Vector2 avatar2Cell_{0, 0};
    void ShowFaceMood(engine::ui::Image* image, engine::Vector2 cell, Mood m);
    engine::Routine FlashRoutine(float flashTime, bool primaryAvatar);
    engine::RoutineId flash_[2]{};
    // What each face shows (primary, second) before its bounce is applied.
    struct FaceCell {
        engine::Texture* sheet = nullptr;
        engine::Vector2 lowerLeft{0, 0}, size{32, 32};
        bool down = false;
    };
    FaceCell faces_[2];
    void DrawFace(engine::ui::Image* image, engine::Texture* sheet, engine::Vector2 lowerLeft,
                  engine::Vector2 size);
    void Bounce(bool useFirstAvatar, bool down);
    engine::Routine SpecialFlashRoutine();
    engine::RoutineId specialFlash_{};
    void ShowSpecialIconsRed(bool red);
    // The special icons' own colour: white on their picture, gold without one.
    engine::Color specialIconColour_{1.0f, 0.78f, 0.2f, 1};
    void Place();
    void Layout();
    engine::Ref<engine::ui::RectTransform> root_, frame_, avatar_, lives_, fuelBack_, fuel_, flex_;
    engine::Ref<engine::ui::RectTransform> faceHugger_;
    engine::Ref<engine::ui::Text> livesLabel_;
    engine::Ref<engine::ui::Image> avatarImage_;
    engine::Ref<engine::ui::Text> nameLabel_;
    engine::Ref<engine::ui::Text> plusLabel_;
    engine::Vector2 plusRest_{0, 0};
    void StepPlusOne(float dt);
    void StepSpecialFrame(float dt);
    void ShowSpecialCell(int frame);
    engine::Texture* specialSheet_ = nullptr;
    engine::Vector2 specialCell_{0, 0}, specialCellSize_{64, 32};
    bool specialIconsHidden_ = false;
    engine::Routine SpecialIconsBackRoutine(float delay);
    engine::RoutineId specialIconsBack_{};
    std::vector<engine::Ref<engine::ui::RectTransform>> specialIcons_, perkIcons_;
    std::vector<engine::Ref<engine::ui::Text>> perkLabels_;
    IconSheet icons_;
    engine::Texture* avatarSheet_ = nullptr;
    engine::Vector2 avatarCell_{0, 0}, avatarCellSize_{32, 32};
    engine::Vector2 placedFor_{-1, -1};
    float placedOffset_ = -1;
};
