#include "hud/player_hud.hpp"

#include <algorithm>
#include <cctype>

#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/hud_texts.hpp"
#include "hud/level_banners.hpp"
#include "rules/game_mode_controller.hpp"

KAVOX_REGISTER(PlayerHUD) {}

namespace {
using engine::Vector2;
using engine::ui::RectTransform;

// Every size and place below is in world units of the HUD's view, which is
// 256 units high whatever the screen: the whole display is scaled once, by
// the canvas's height over this.
constexpr float kViewHeight = 256.0f;
// The avatar's square, 32.1 units wide.
constexpr float kAvatar = 32.1f;
// A point of the HUD's layout, given from the avatar's middle, as a place in
// the display (whose lower left is the avatar's).
Vector2 FromFace(float x, float y) {
    return {kAvatar / 2 + x, kAvatar / 2 + y};
}
// The lives text's background, centred 32 units beside the avatar's middle.
constexpr float kTextBackW = 36.0f, kTextBackH = 32.0f;
// The fuel gauge's full size, and where its fixed end starts (beside the
// avatar's middle, at the special icons' row).
constexpr float kFuelW = 40.0f, kFuelH = 10.0f, kFuelFrom = 13.0f;
constexpr float kIcon = 15.0f;  // a flex or perk icon
constexpr float kSpecialIcon = 8.0f;
constexpr engine::Color kFuel{0.35f, 0.85f, 1.0f, 1};
constexpr engine::Color kFuelWarning{1.0f, 0.15f, 0.1f, 1};

RectTransform& Box(engine::GameObject& parent, const std::string& name, Vector2 anchor,
                   Vector2 pivot, Vector2 pos, Vector2 size, engine::Color color) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set(anchor, pivot, pos, size);
    auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
    img.SetColor(color);
    img.SetRaycastTarget(false);
    return rt;
}
// A shadowed text of the HUD's font, anchored at its parent's lower left.
engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, Vector2 pos,
                        Vector2 size, float fontSize, std::shared_ptr<engine::Font> font) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set({0, 0}, {0, 0}, pos, size);
    auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
    text.SetFont(std::move(font));
    text.SetFontSize(fontSize);
    text.SetShadow(true);
    text.SetRaycastTarget(false);
    return text;
}
// The number of a stack's text ("x3" is 3), or -1 for a text that is none.
int StackCount(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != 'x') digits += c;
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    return std::stoi(digits);
}
}  // namespace

Vector2 PlayerHUD::CornerPosition(int playerNum, Vector2 canvas, float titleOffset,
                                  float unitsPerPixel) {
    // A sixteenth of the screen's height in from each edge; the top corners
    // sit 8 screen pixels higher than that.
    const float m = canvas.y / 16.0f;
    const float top = canvas.y - m + 8.0f * unitsPerPixel;
    switch (playerNum) {
        case 0:
            return {m, m + titleOffset};
        case 1:
            return {canvas.x - m, m + titleOffset};
        case 2:
            return {m, top};
        case 3:
            return {canvas.x - m, top};
        default:
            return {-1, -1};
    }
}

void PlayerHUD::Build(std::shared_ptr<engine::Font> font, engine::Texture* sheet, Vector2 cell,
                      Vector2 cellSize, engine::Color frameColor, IconSheet icons) {
    root_ = GetComponent<RectTransform>();
    icons_ = icons;
    const engine::Color iconTint =
        icons.sheet ? engine::Color::white() : engine::Color{0.8f, 0.3f, 1.0f, 1};
    auto& go = gameObject();
    // The avatar's backing is the avatar's own square; the frame stands out
    // from it by the border padding, half of it on each side.
    const float backSize = kAvatar;
    const float frameSize = backSize + playerBorderPadding;
    frame_ = &Box(go, "Frame", {0, 0}, {0, 0},
                  {kAvatar / 2 - frameSize / 2, kAvatar / 2 - frameSize / 2},
                  {frameSize, frameSize}, frameColor);
    Box(go, "Back", {0, 0}, {0, 0}, {kAvatar / 2 - backSize / 2, kAvatar / 2 - backSize / 2},
        {backSize, backSize}, {0.1f, 0.1f, 0.12f, 0.85f});
    avatar_ =
        &Box(go, "Avatar", {0, 0}, {0, 0}, {0, 0}, {kAvatar, kAvatar}, engine::Color::white());
    avatarImage_ = avatar_->GetComponent<engine::ui::Image>();
    avatarSheet_ = sheet;
    avatarCell_ = cell;
    avatarCellSize_ = cellSize;
    if (sheet) DrawFace(avatarImage_.get(), sheet, cell, cellSize);
    faceHugger_ = &Box(go, "Face hugger", {0, 0}, {0, 0}, {0, 0}, {kAvatar, kAvatar},
                       {0.45f, 0.85f, 0.25f, 0.55f});
    faceHugger_->gameObject().SetActive(false);
    lives_ = &Box(go, "Lives", {0, 0}, {0.5f, 0.5f}, FromFace(32, 0), {kTextBackW, kTextBackH},
                  {0, 0, 0, 0.55f});
    if (font) {
        livesLabel_ = &Label(lives_->gameObject(), "Lives text", {0, 0}, {60, 11}, 8, font);
        nameLabel_ = &Label(go, "Name text", {0, 0}, {80, 9}, 7, font);
        nameLabel_->gameObject().SetActive(false);
        plusLabel_ = &Label(go, "Plus 1 text", FromFace(36, 12.7f), {27, 13}, 11, font);
        plusLabel_->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        plusLabel_->SetText("+1");
        plusLabel_->gameObject().SetActive(false);
    }
    for (int i = 0; i < kMaxSpecialIcons; ++i) {
        auto& icon = Box(go, "Special " + std::to_string(i), {0, 0}, {0, 0}, {0, 0},
                         {kSpecialIcon * 0.7f, kSpecialIcon}, {1.0f, 0.78f, 0.2f, 1});
        icon.gameObject().SetActive(false);
        specialIcons_.emplace_back(&icon);
    }
    fuelBack_ =
        &Box(go, "Fuel back", {0, 0}, {0, 0}, {0, 0}, {kFuelW + 1, kFuelH + 1}, {0, 0, 0, 0.6f});
    fuel_ = &Box(fuelBack_->gameObject(), "Fuel", {0, 0}, {0, 0}, {0.5f, 0.5f}, {kFuelW, kFuelH},
                 kFuel);
    fuelBack_->gameObject().SetActive(false);
    flex_ = &Box(go, "Flex power", {0, 0}, {0, 0}, {0, 0}, {kIcon, kIcon}, iconTint);
    flex_->gameObject().SetActive(false);
    for (int i = 0; i < kMaxPerkIcons; ++i) {
        auto& icon = Box(go, "Perk " + std::to_string(i), {0, 0}, {0, 0}, {0, 0}, {kIcon, kIcon},
                         icons.sheet ? engine::Color::white() : engine::Color{0.3f, 0.9f, 0.4f, 1});
        icon.gameObject().SetActive(false);
        perkIcons_.emplace_back(&icon);
        if (font) {
            auto& text = Label(icon.gameObject(), "Perk label", {3, -3}, {kIcon, kIcon}, 7, font);
            text.SetAlignment(engine::TextAnchor::LowerRight);
            perkLabels_.emplace_back(&text);
        }
    }
}

void PlayerHUD::Setup(int lives, int p) {
    playerNum = p;
    direction = (p == 1 || p == 3) ? -1 : 1;
    // The face drawn before its corner was known takes the corner's side.
    if (faces_[0].sheet)
        DrawFace(avatarImage_.get(), faces_[0].sheet, faces_[0].lowerLeft, faces_[0].size);
    Place();
    Layout();
    SetGrenades(0);
    switch (GameModeController::GetGameMode()) {
        case GameMode::Campaign:
            SetLives(lives);
            break;
        case GameMode::NotSet:
        case GameMode::Cutscene:
            break;
        default:
            SetWins(GameModeController::GetPlayerRoundWins(p));
            break;
    }
}

namespace {
// The word of `key` and the number, or the English word without a language.
std::string CountText(const char* key, const char* english, int n) {
    const std::string word = HudTexts::Get().Localise(key);
    return (word.empty() ? std::string(english) : word) + " " + std::to_string(n);
}
}  // namespace

void PlayerHUD::SetLives(int lives) {
    livesText = CountText("LOC_HUD_LIVES", "LIVES", lives);
    if (livesLabel_) livesLabel_->SetText(livesText);
}
void PlayerHUD::SetWins(int wins) {
    livesText = CountText("LOC_HUD_WINS", "WINS", wins);
    if (livesLabel_) livesLabel_->SetText(livesText);
}

void PlayerHUD::SetGrenades(int count) {
    if (hidden) return;
    grenades = std::clamp(count, 0, kMaxSpecialIcons);
    Layout();
}

void PlayerHUD::SetFuel(float fuel, bool red) {
    if (!fuelBack_) return;
    if (fuel < 0.0f) {
        fuelBack_->gameObject().SetActive(false);
        return;
    }
    // The gauge takes the special icons' place.
    if (grenades != 0) {
        grenades = 0;
        Layout();
    }
    fuel_->SetSizeDelta({kFuelW * std::clamp(fuel, 0.0f, 1.0f), kFuelH});
    // A warning keeps the gauge red until a quarter second after the last one.
    const double now = engine::Time::time();
    if (red) fuelWarningTime = now;
    if (auto* img = fuel_->GetComponent<engine::ui::Image>())
        img->SetColor(now - fuelWarningTime < 0.25 ? kFuelWarning : kFuel);
    fuelBack_->gameObject().SetActive(true);
}

void PlayerHUD::SetFlexPower(PickupType power) {
    if (power == flexPower) return;
    flexPower = power;
    switch (power) {
        case PickupType::FlexGoldenLight:
            flexCell = 0;
            break;
        case PickupType::FlexInvulnerability:
            flexCell = 1;
            break;
        case PickupType::FlexAirJump:
            flexCell = 2;
            break;
        case PickupType::FlexTeleport:
            flexCell = 3;
            break;
        default:
            break;
    }
    if (!flex_) return;
    flex_->gameObject().SetActive(IsFlexPower(power));
    if (icons_.sheet && flexCell >= 0)
        flex_->GetComponent<engine::ui::Image>()->SetSprite(
            icons_.sheet,
            {icons_.flex.x + icons_.cellSize * static_cast<float>(flexCell), icons_.flex.y},
            {icons_.cellSize, icons_.cellSize});
}

std::vector<int> PlayerHUD::PerkOrder() const {
    // Each kill counter in turn goes to the front, so the last one leads.
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(perks.size()); ++i) order.push_back(i);
    for (int i = 0; i < static_cast<int>(perks.size()); ++i)
        if (perks[static_cast<std::size_t>(i)].killCounter) {
            std::erase(order, i);
            order.insert(order.begin(), i);
        }
    return order;
}

void PlayerHUD::AddPerkToHUD(const std::string& perk, bool killCounter, int kills, int required,
                             int iconCell) {
    auto it =
        std::find_if(perks.begin(), perks.end(), [&](const PerkIcon& p) { return p.name == perk; });
    if (it != perks.end()) {
        // A kill counter's text is no stack count: it stays as it is.
        if (it->killCounter) return;
        if (it->text.empty()) {
            it->text = "x2";
        } else {
            if (const int n = StackCount(it->text); n > 0) it->text = "x" + std::to_string(n + 1);
        }
        Layout();
        return;
    }
    if (static_cast<int>(perks.size()) >= kMaxPerkIcons) return;
    perks.push_back({perk,
                     killCounter ? std::to_string(kills) + "/" + std::to_string(required) : "",
                     killCounter, iconCell});
    Layout();
}

void PlayerHUD::RemovePerkFromHUD(const std::string& perk) {
    auto it =
        std::find_if(perks.begin(), perks.end(), [&](const PerkIcon& p) { return p.name == perk; });
    if (it == perks.end()) return;
    // One copy goes: the last copy or a kill counter takes its icon along.
    if (it->text.empty() || it->killCounter) {
        perks.erase(it);
    } else if (it->text == "x2") {
        it->text.clear();
    } else {
        if (const int n = StackCount(it->text); n > 0) it->text = "x" + std::to_string(n - 1);
    }
    Layout();
}

void PlayerHUD::ShowMood(Mood m) {
    mood = m;
    if (doubleMode_ && !activePrimary_)
        ShowFaceMood(avatar2Image_.get(), avatar2Cell_, m);
    else
        ShowFaceMood(avatarImage_.get(), avatarCell_, m);
}
void PlayerHUD::ShowFaceMood(engine::ui::Image* image, Vector2 cell, Mood m) {
    if (!image || !avatarSheet_) return;
    constexpr int kColumns[] = {AvatarOffsetCalm, AvatarOffsetAngry, AvatarOffsetFire,
                                AvatarOffsetDead};
    const auto column = static_cast<float>(kColumns[static_cast<int>(m)]) * avatarCellSize_.x /
                        static_cast<float>(AvatarSize);
    DrawFace(image, avatarSheet_, {cell.x + column, cell.y}, avatarCellSize_);
}
void PlayerHUD::SetAvatarCalm() {
    if (isUsingSpecialFrame) return;
    SetToDead = false;
    ShowMood(Mood::Calm);
}
void PlayerHUD::SetAvatarAngry() {
    if (isUsingSpecialFrame) return;
    ShowMood(Mood::Angry);
}
void PlayerHUD::SetAvatarFire() {
    if (isUsingSpecialFrame) return;
    ShowMood(Mood::Fire);
}
void PlayerHUD::SetAvatarFireFrame(int frame) {
    if (isUsingSpecialFrame || !avatarImage_ || !avatarSheet_) return;
    mood = Mood::Fire;
    const float column =
        static_cast<float>(frame * AvatarSize) * avatarCellSize_.x / static_cast<float>(AvatarSize);
    DrawFace(avatarImage_.get(), avatarSheet_, {avatarCell_.x + column, avatarCell_.y},
             avatarCellSize_);
}
void PlayerHUD::SetAvatarDead() {
    StopUsingSpecialFrame();
    SetToDead = true;
    ShowMood(Mood::Dead);
}

void PlayerHUD::DrawFace(engine::ui::Image* image, engine::Texture* sheet, Vector2 lowerLeft,
                         Vector2 size) {
    if (!image || !sheet) return;
    const bool second = image == avatar2Image_.get() && image != nullptr;
    FaceCell& shown = faces_[second ? 1 : 0];
    shown.sheet = sheet;
    shown.lowerLeft = lowerLeft;
    shown.size = size;
    // Bounced down, the cell's row sits one of the sheet's pixels lower (a
    // face of 32 pixels; a larger sheet scales the step with it).
    const float step = shown.down ? size.y / static_cast<float>(AvatarSize) : 0.0f;
    // The right-hand corners mirror the face: the cell is read from its right
    // edge, by a negative width.
    if (direction < 0)
        image->SetSprite(sheet, {lowerLeft.x + size.x, lowerLeft.y - step}, {-size.x, size.y});
    else
        image->SetSprite(sheet, {lowerLeft.x, lowerLeft.y - step}, size);
}

void PlayerHUD::Bounce(bool useFirstAvatar, bool down) {
    engine::ui::Image* image = useFirstAvatar ? avatarImage_.get() : avatar2Image_.get();
    if (!image) return;
    FaceCell& shown = faces_[useFirstAvatar ? 0 : 1];
    if (shown.down == down) return;
    shown.down = down;
    if (shown.sheet) DrawFace(image, shown.sheet, shown.lowerLeft, shown.size);
}
void PlayerHUD::SetAvatarBounceDown(bool useFirstAvatar) {
    Bounce(useFirstAvatar, true);
}
void PlayerHUD::SetAvatarBounceUp(bool useFirstAvatar) {
    Bounce(useFirstAvatar, false);
}
bool PlayerHUD::AvatarBouncedDown(bool useFirstAvatar) const {
    return faces_[useFirstAvatar ? 0 : 1].down;
}

void PlayerHUD::SetSpecialFrameSheet(engine::Texture* sheet, Vector2 cell, Vector2 cellSize) {
    specialSheet_ = sheet;
    specialCell_ = cell;
    specialCellSize_ = cellSize;
}

void PlayerHUD::SetAvatarSpecialFrame(float time) {
    // The icons go at once and come back a third of a second after the frames.
    specialIconsHidden_ = true;
    Layout();
    StopCoroutine(specialIconsBack_);
    if (gameObject().activeInHierarchy())
        specialIconsBack_ = StartCoroutine(SpecialIconsBackRoutine(time + 0.33f));
    if (!avatar_) return;
    // The frame is twice a face's width: the face stays where it was and what
    // it lets loose runs towards the screen's middle (mirrored on the right).
    // 64 units wide, its middle 16 units towards the screen's middle.
    const float d = static_cast<float>(direction);
    avatar_->Set({0, 0}, {0, 0}, {kAvatar / 2 + 16.0f * d - 32.0f, 0}, {64.0f, kAvatar});
    specialFrame = 0;
    specialCounter = 0.0f;
    isUsingSpecialFrame = true;
    specialFrameTime = time;
    ShowSpecialCell(0);
}

engine::Routine PlayerHUD::SpecialIconsBackRoutine(float delay) {
    co_await engine::WaitForSeconds(delay);
    specialIconsHidden_ = false;
    specialIconsRed = false;
    Layout();
}

void PlayerHUD::StopUsingSpecialFrame() {
    if (!isUsingSpecialFrame || !avatar_) return;
    isUsingSpecialFrame = false;
    avatar_->Set({0, 0}, {0, 0}, {0, 0}, {kAvatar, kAvatar});
    ShowFaceMood(avatarImage_.get(), avatarCell_, Mood::Calm);
    mood = Mood::Calm;
}

void PlayerHUD::SetAvatarFrame(int avatarFrame) {
    if (isUsingSpecialFrame) {
        ShowSpecialCell(avatarFrame);
        return;
    }
    if (!avatarImage_ || !avatarSheet_) return;
    const float column = static_cast<float>(avatarFrame * AvatarSize) * avatarCellSize_.x /
                         static_cast<float>(AvatarSize);
    DrawFace(avatarImage_.get(), avatarSheet_, {avatarCell_.x + column, avatarCell_.y},
             avatarCellSize_);
}

void PlayerHUD::ShowSpecialCell(int frame) {
    if (!avatarImage_) return;
    if (!specialSheet_) {
        // Without the special's strip the shouting face stands in.
        ShowFaceMood(avatarImage_.get(), avatarCell_, Mood::Fire);
        return;
    }
    DrawFace(avatarImage_.get(), specialSheet_,
             {specialCell_.x + specialCellSize_.x * static_cast<float>(frame), specialCell_.y},
             specialCellSize_);
}

void PlayerHUD::StepSpecialFrame(float dt) {
    if (isUsingSpecialFrame) {
        specialFrameTime -= dt;
        if (specialFrameTime <= 0.0f) StopUsingSpecialFrame();
    }
    // Frames 0 to 5, one a step, then the last one holds.
    if (specialFrame <= kSpecialFrames - 2) {
        specialCounter += dt;
        if (specialCounter >= kSpecialFrameStep) {
            specialCounter -= kSpecialFrameStep;
            ++specialFrame;
            if (isUsingSpecialFrame) SetAvatarFrame(specialFrame);
        }
    }
}

void PlayerHUD::ShowPlusOne() {
    if (!plusLabel_) return;
    plusCounter = 2.0f;
    plusFlashCounter = 0.0f;
    plusColorM = 1.0f;
    plusLabel_->GetComponent<RectTransform>()->SetAnchoredPosition(plusRest_);
    plusLabel_->SetColor(engine::Color::white());
    plusLabel_->gameObject().SetActive(true);
}

bool PlayerHUD::PlusOneShown() const {
    return plusLabel_ && plusLabel_->gameObject().activeSelf();
}

void PlayerHUD::StepPlusOne(float dt) {
    if (!PlusOneShown()) return;
    auto* rt = plusLabel_->GetComponent<RectTransform>();
    rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{0, 5.0f * dt});
    plusFlashCounter += dt;
    if (plusFlashCounter > 0.099f) {
        plusFlashCounter -= 0.099f;
        plusColorM = plusColorM > 0.5f ? 0.0f : 1.0f;
    }
    plusCounter -= 1.5f * dt;
    const float alpha = std::clamp(plusCounter * 2.0f, 0.0f, 1.0f);
    plusLabel_->SetColor({plusColorM, plusColorM, plusColorM, alpha});
    if (alpha <= 0.0f) plusLabel_->gameObject().SetActive(false);
}

void PlayerHUD::SetAvatarSheet(engine::Texture* sheet, Vector2 cell, Vector2 cellSize) {
    avatarSheet_ = sheet;
    avatarCell_ = cell;
    avatarCellSize_ = cellSize;
    ShowMood(mood);
}

void PlayerHUD::GoToDoubleAvatarMode(engine::Texture* sheet, Vector2 first, Vector2 second,
                                     Vector2 cellSize) {
    if (!avatar_) return;
    if (!avatar2_) {
        avatar2_ = &Box(gameObject(), "Avatar 2", {0, 0}, {0, 0}, {0, 0}, {kAvatar, kAvatar},
                        engine::Color::white());
        avatar2Image_ = avatar2_->GetComponent<engine::ui::Image>();
    }
    doubleMode_ = true;
    activePrimary_ = true;
    avatarSheet_ = sheet;
    avatarCell_ = first;
    avatar2Cell_ = second;
    avatarCellSize_ = cellSize;
    // The second face, as large as the first, 12 units towards the screen's
    // middle and 2 lower, behind the first.
    avatar_->Set({0, 0}, {0, 0}, {0, 0}, {kAvatar, kAvatar});
    avatar2_->Set({0, 0}, {0, 0}, {static_cast<float>(direction) * 12.0f, -2.0f},
                  {kAvatar, kAvatar});
    const auto& siblings = gameObject().transform().children();
    const auto face = std::find(siblings.begin(), siblings.end(), &avatar_->transform());
    if (face != siblings.end())
        avatar2_->transform().SetSiblingIndex(static_cast<int>(face - siblings.begin()));
    avatar2_->gameObject().SetActive(true);
    ShowFaceMood(avatarImage_.get(), avatarCell_, Mood::Calm);
    ShowFaceMood(avatar2Image_.get(), avatar2Cell_, Mood::Calm);
    mood = Mood::Calm;
    SetToDead = false;
    Layout();
}

void PlayerHUD::LeaveDoubleAvatarMode() {
    if (!doubleMode_) return;
    doubleMode_ = false;
    activePrimary_ = true;
    if (avatar_) avatar_->Set({0, 0}, {0, 0}, {0, 0}, {kAvatar, kAvatar});
    if (avatar2_) avatar2_->gameObject().SetActive(false);
    Layout();
}

void PlayerHUD::SetActiveFace(bool primary) {
    if (!doubleMode_ || primary == activePrimary_) return;
    activePrimary_ = primary;
    // The moods start over on the face the player's hero wears now.
    mood = Mood::Calm;
    SetToDead = false;
}

void PlayerHUD::ShowPairMood(bool primary, Mood m) {
    if (!doubleMode_) {
        if (primary) ShowMood(m);
        return;
    }
    if (primary == activePrimary_) {
        SetToDead = m == Mood::Dead;
        ShowMood(m);
        return;
    }
    if (primary)
        ShowFaceMood(avatarImage_.get(), avatarCell_, m);
    else
        ShowFaceMood(avatar2Image_.get(), avatar2Cell_, m);
}

void PlayerHUD::SetSpecialIcon(engine::Texture* sheet, Vector2 cell, Vector2 cellSize) {
    for (auto& icon : specialIcons_) {
        auto* img = icon->GetComponent<engine::ui::Image>();
        if (img == nullptr) continue;
        img->SetSprite(sheet, cell, cellSize);
        icon->SetSizeDelta({kSpecialIcon, kSpecialIcon});
    }
    specialIconColour_ = engine::Color::white();
    Layout();
}

void PlayerHUD::ShowFaceHugger() {
    faceHuggerShown = true;
    if (faceHugger_) faceHugger_->gameObject().SetActive(true);
}

void PlayerHUD::HideFaceHugger() {
    faceHuggerShown = false;
    if (faceHugger_) faceHugger_->gameObject().SetActive(false);
}

void PlayerHUD::FlashSpecialIcons() {
    if (hidden || !gameObject().activeInHierarchy()) return;
    StopCoroutine(specialFlash_);
    specialFlash_ = StartCoroutine(SpecialFlashRoutine());
}

engine::Routine PlayerHUD::SpecialFlashRoutine() {
    // Red at 0.001 s, then normal and red by turns every 0.2 s, normal at 1 s
    // and once more at 1.1 s.
    co_await engine::WaitForSeconds(0.001f);
    for (int i = 0; i < 3; ++i) {
        ShowSpecialIconsRed(true);
        co_await engine::WaitForSeconds(0.2f);
        ShowSpecialIconsRed(false);
        if (i < 2) co_await engine::WaitForSeconds(0.2f);
    }
    co_await engine::WaitForSeconds(0.1f);
    ShowSpecialIconsRed(false);
}

void PlayerHUD::ShowSpecialIconsRed(bool red) {
    specialIconsRed = red;
    Layout();
}

void PlayerHUD::SetName(const std::string& name) {
    nameText.clear();
    for (unsigned char c : name) nameText += static_cast<char>(std::toupper(c));
    if (!nameLabel_) return;
    nameLabel_->SetText(nameText);
    nameLabel_->gameObject().SetActive(!nameText.empty());
}

engine::Color PlayerHUD::FlashTint(float grey) {
    const float v = std::min(2.0f * grey, 1.0f);
    return {v, v, v, 1};
}

void PlayerHUD::FlashAvatar(float flashTime, bool primaryAvatar) {
    if (!gameObject().activeInHierarchy()) return;
    // The second face is there only for a pair of heroes.
    if (primaryAvatar ? !avatarImage_ : !avatar2Image_) return;
    engine::RoutineId& running = flash_[primaryAvatar ? 0 : 1];
    StopCoroutine(running);
    running = StartCoroutine(FlashRoutine(flashTime, primaryAvatar));
}

engine::Routine PlayerHUD::FlashRoutine(float flashTime, bool primaryAvatar) {
    constexpr float kGreys[] = {0.33f, 0.5f, 0.7f, 0.5f};
    float remaining = flashTime;
    while (remaining > 0) {
        for (float grey : kGreys) {
            engine::ui::Image* image = primaryAvatar ? avatarImage_.get() : avatar2Image_.get();
            if (image) image->SetColor(FlashTint(grey));
            co_await engine::WaitForSeconds(0.033f);
            remaining -= 0.033f;
        }
    }
}

void PlayerHUD::Hide() {
    hidden = true;
    // A flash cut short by hiding leaves the avatar its own colour.
    if (avatarImage_) avatarImage_->SetColor(FlashTint(0.5f));
    if (avatar2Image_) avatar2Image_->SetColor(FlashTint(0.5f));
    gameObject().SetActive(false);
}
void PlayerHUD::Show() {
    hidden = false;
    gameObject().SetActive(true);
}

void PlayerHUD::Place() {
    if (!root_) root_ = GetComponent<RectTransform>();
    auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    if (!root_ || !canvas || playerNum < 0 || playerNum > 3) return;
    const engine::Rect r = canvas->Placement().canvasRect();
    const Vector2 size{r.width, r.height};
    const float offset = playerNum < 2 ? LevelTitle::GetOffset() : 0.0f;
    placedFor_ = size;
    placedOffset_ = offset;
    // One world unit of the HUD's view in canvas units; the banner's rise is
    // in the same units.
    const float unit = size.y / kViewHeight;
    const float scale = canvas->scaleFactor();
    const Vector2 at =
        CornerPosition(playerNum, size, offset * unit, scale > 0.0f ? 1.0f / scale : 1.0f);
    // The corner's point is the HUD's own place, the middle of its avatar,
    // which everything else is laid out from, and the whole display scales
    // about it.
    root_->Set({0, 0}, {0.5f, 0.5f}, at, {kAvatar, kAvatar});
    root_->transform().SetLocalScale({unit, unit, 1.0f});
}

// Everything beside the avatar runs towards the middle of the screen.
void PlayerHUD::Layout() {
    if (!avatar_) return;
    const float d = static_cast<float>(direction);
    const bool left = direction >= 1;
    // x of an element of width w whose inner edge lies `from` units beside the
    // avatar's outer edge.
    auto at = [&](float from, float w) { return d > 0 ? kAvatar + from : -from - w; };
    // The lives text's background 32 units beside the avatar's middle; the
    // lives and the name start 15 units out (22 beside a pair's two faces; 16
    // and 23 in the right-hand corners), the lives 11 below the middle and the
    // name 9 above it, each aligned towards the screen's middle.
    const Vector2 back = FromFace(32 * d, 0);
    lives_->SetAnchoredPosition(back);
    const float textX = left ? (doubleMode_ ? 22.0f : 15.0f) : (doubleMode_ ? -23.0f : -16.0f);
    const Vector2 textPivot{left ? 0.0f : 1.0f, 0.5f};
    const auto textAnchor = left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    if (livesLabel_) {
        auto* rt = livesLabel_->GetComponent<RectTransform>();
        rt->SetPivot(textPivot);
        // Placed in its background, whose lower left is its anchor.
        const Vector2 at = FromFace(textX, -11);
        const Vector2 backLowerLeft{back.x - kTextBackW / 2, back.y - kTextBackH / 2};
        rt->SetAnchoredPosition({at.x - backLowerLeft.x, at.y - backLowerLeft.y});
        livesLabel_->SetAlignment(textAnchor);
    }
    if (nameLabel_) {
        auto* rt = nameLabel_->GetComponent<RectTransform>();
        rt->SetPivot(textPivot);
        rt->SetAnchoredPosition(FromFace(textX, 9));
        nameLabel_->SetAlignment(textAnchor);
    }
    // The rising "+1" starts 36 units out on the left, 13 on the right.
    plusRest_ = FromFace(left ? 36.0f : -13.0f, 12.7f);
    for (int i = 0; i < kMaxSpecialIcons; ++i) {
        auto& icon = specialIcons_[static_cast<std::size_t>(i)];
        // Red, the icons a full hand holds show; else one for each special left.
        const bool red = specialIconsRed && i < grenadeOriginalCount;
        icon->gameObject().SetActive(!specialIconsHidden_ &&
                                     (specialIconsRed ? red : i < grenades));
        if (auto* img = icon->GetComponent<engine::ui::Image>())
            img->SetColor(red ? engine::Color{1.0f, 0.15f, 0.1f, 1} : specialIconColour_);
        // A row at the avatar's middle height, 18 units out (24 beside a
        // pair), 10 apart.
        const float x0 = doubleMode_ ? 24.0f : 18.0f;
        icon->SetPivot({0.5f, 0.5f});
        icon->SetAnchoredPosition(FromFace(d * (x0 + 10.0f * static_cast<float>(i)), -0.1f));
    }
    // The gauge in the icons' place, its fixed end towards the avatar: it
    // empties away from the screen's middle, towards the avatar (leftwards in
    // the left-hand corners, rightwards in the right-hand ones).
    fuelBack_->SetPivot({left ? 0.0f : 1.0f, 0.5f});
    fuelBack_->SetAnchoredPosition(FromFace(d * kFuelFrom, -0.1f));
    fuel_->SetAnchorMin({left ? 0.0f : 1.0f, 0.5f});
    fuel_->SetAnchorMax({left ? 0.0f : 1.0f, 0.5f});
    fuel_->SetPivot({left ? 0.0f : 1.0f, 0.5f});
    fuel_->SetAnchoredPosition({left ? 0.5f : -0.5f, 0});
    flex_->SetAnchoredPosition({at(-kIcon, kIcon), kAvatar + 6});
    const std::vector<int> order = PerkOrder();
    for (int slot = 0; slot < kMaxPerkIcons; ++slot) {
        auto& icon = perkIcons_[static_cast<std::size_t>(slot)];
        const bool on = slot < static_cast<int>(order.size());
        icon->gameObject().SetActive(on);
        if (!on) continue;
        const PerkIcon& perk =
            perks[static_cast<std::size_t>(order[static_cast<std::size_t>(slot)])];
        // A kill counter sits 12 units further out than its slot.
        const float out = perk.killCounter ? 12.0f : 0.0f;
        icon->SetAnchoredPosition(
            {at(5.0f + (kIcon + 3.0f) * static_cast<float>(slot) - out, kIcon), kAvatar + 1});
        if (icons_.sheet)
            icon->GetComponent<engine::ui::Image>()->SetSprite(
                icons_.sheet,
                {icons_.perk.x + icons_.cellSize * static_cast<float>(perk.iconCell),
                 icons_.perk.y},
                {icons_.cellSize, icons_.cellSize});
        if (slot < static_cast<int>(perkLabels_.size()))
            perkLabels_[static_cast<std::size_t>(slot)]->SetText(perk.text);
    }
}

// The HUD follows the screen's size, and the title banner while it slides.
void PlayerHUD::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    StepSpecialFrame(dt);
    StepPlusOne(dt);
    auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return;
    const engine::Rect r = canvas->Placement().canvasRect();
    const float offset = playerNum < 2 ? LevelTitle::GetOffset() : 0.0f;
    if (r.width != placedFor_.x || r.height != placedFor_.y || offset != placedOffset_) Place();
}
