/*
 * Builds one player's row of boxes, labels and pictures on a canvas and animates it frame by
 * frame. Build creates the row hidden, Show activates it and starts the slide, and the other Show
 * calls reveal parts as the caller's timing asks. Step then moves the slide, the kill figures and
 * the badge's puff, and turns slide events into a sound, a camera shake or hiding the row. The art
 * is loaded once and shared by pointer, so it has to outlive the panels that use it. Missing
 * textures, font or sounds leave gaps in the row but don't stop the animation.
 */
#include "scenes/score_panel.hpp"

#include <algorithm>
#include <cmath>

#include "effects/content/sound_content.hpp"
#include "effects/sound/sound.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "presentation/camera/sort_of_follow.hpp"

namespace {
// Canvas units of one world unit of the figures (as on the level-over screen).
constexpr float kScale = 3.0f;
constexpr float kBox = 56.0f;
// 88 world units of figures at 3 canvas units each, with a margin of 30 at either end: 324 wide.
constexpr float kKillsWidth = 88.0f * kScale + 60.0f;
constexpr float kBadgeSize = 48.0f;

// Players' palettes: 0 blue, 1 red, 2 gold, 3 green (the heroes' colours).
constexpr const char* kPalettes[] = {"blue", "red", "gold", "green"};

// `x` is the box's left edge, not its middle, so boxes can be laid out by adding up widths. The
// box starts inactive and whatever is parented to it stays hidden with it.
engine::ui::Image& Box(engine::GameObject& parent, const std::string& name, float x, float width) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set({0.5f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {width, kBox});
    auto& image = rt.gameObject().AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    rt.gameObject().SetActive(false);
    return image;
}

engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, float x, float width,
                        const std::shared_ptr<engine::Font>& font) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set({0.5f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {width, kBox});
    auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
    text.SetFont(font);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetShadow(true);
    rt.gameObject().SetActive(false);
    return text;
}

// Scales the colour channels only; the alpha of `c` is dropped in favour of `a`.
engine::Color Shade(engine::Color c, float k, float a) {
    return {c.r * k, c.g * k, c.b * k, a};
}

// A clip that can't be had is left out, so the array may stay empty.
void Clips(ClipArray& into, const char* name) {
    if (AudioClipRef clip = effects_content::GeneratedClip(name)) into.push_back(std::move(clip));
}
}  // namespace

// ---- the slide ----

void PanelSlide::Begin(float rest) {
    // slideDelay is left alone here, so a delay set beforehand still holds the panel at its start.
    // Clearing hitOnce lets the new slide report its own first hit.
    targetX = rest;
    x = rest - 300.0f;
    velocity = 1800.0f;
    slideIn = slideInOnce = true;
    slideOut = hitOnce = false;
}

void PanelSlide::SlideAway() {
    // Starts from wherever the panel is now, even in mid-slide. slideIn has to be cleared because
    // Step looks at it first and would never reach the way out.
    velocity = 200.0f;
    slideIn = false;
    slideOut = true;
}

PanelSlide::Event PanelSlide::Step(float dt) {
    if (slideIn) {
        if (slideDelay > 0.0f) {
            slideDelay -= dt;
            return Event::Waiting;
        }
        // The overshoot allowed shrinks with the speed. At 1800 the panel turns 9 units past its
        // rest place and comes back at -360, turns again 1.8 units on the other side, and goes on
        // at 72, -14.4, 2.88 and -0.576.
        x += velocity * dt;
        // Past the rest place by a little of the speed: knock back at a fifth.
        const bool past =
            velocity > 0.0f ? x >= targetX + 0.005f * velocity : x <= targetX + 0.005f * velocity;
        Event e = Event::None;
        if (past) {
            velocity *= -0.2f;
            // Only the first knock is reported, so the caller's sound and camera shake happen once
            // per slide and not at each smaller bounce.
            if (!hitOnce) e = Event::FirstHit;
            hitOnce = true;
        }
        // Below 1 unit a second the bouncing ends. Putting x on the target removes the small
        // overshoot left by the last bounce.
        if (std::abs(velocity) < 1.0f) {
            x = targetX;
            velocity = 0.0f;
            slideIn = false;
        }
        return e;
    }
    if (slideOut) {
        velocity += 5000.0f * dt;
        x += velocity * dt;
        // 600 is a place on the canvas, not a distance from the rest place. Both flags go down
        // here, so Away is reported once and later steps do nothing.
        if (x > 600.0f) {
            slideIn = slideOut = false;
            return Event::Away;
        }
    }
    return Event::None;
}

// ---- the art ----

ScorePanelArt ScorePanelArt::Load(engine::Engine& e) {
    ScorePanelArt art;
    // The sounds are gathered before the renderer is looked for, so a run that draws nothing still
    // has them.
    Clips(art.badgeSounds, "score_badge");
    Clips(art.hitSounds, "score_panel_hit");
    Clips(art.awaySounds, "score_panel_away");
    auto* renderer = e.FindService<engine::Renderer>();
    if (!renderer) return art;
    // The font has its own try block: without it the panels lose their texts but still get their
    // pictures.
    try {
        art.font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 36);
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("The score panels draw no text: ") + ex.what());
    }
    // Each picture is filled in as it is found. If a later sheet throws, the earlier ones stay
    // usable and the rest keep their null textures, which the drawing code tests for.
    try {
        const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
        const engine::SheetInfo& faces = index.Sheet("avatars");
        art.faces = &renderer->LoadTexture(index.SheetPath(faces));
        art.faceSize = faces.cellSize();
        for (int p = 0; p < 4; ++p)
            if (const engine::SheetCell* c = faces.FindCell(std::string("avatar_") + kPalettes[p]))
                art.faceCell[p] = c->lowerLeftPixel;
        const engine::SheetInfo& icons = index.Sheet("hud_icons");
        if (const engine::SheetCell* c = icons.FindCell("win_badge")) {
            art.badge = &renderer->LoadTexture(index.SheetPath(icons));
            art.badgeCell = c->lowerLeftPixel;
            art.badgeSize = icons.cellSize();
        }
        const engine::SheetInfo& fx = index.Sheet("fx32");
        if (const engine::SheetCell* c = fx.FindCell("dust_poof")) {
            art.puff = &renderer->LoadTexture(index.SheetPath(fx));
            art.puffCell = c->lowerLeftPixel;
            art.puffSize = static_cast<float>(fx.cellWidth);
            art.puffFrames = c->frames;
        }
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("The score panels draw no faces: ") + ex.what());
    }
    return art;
}

// ---- the panel ----

bool ScorePanel::Built() const {
    return root_.get() != nullptr;
}
engine::ui::RectTransform* ScorePanel::root() const {
    return root_.get();
}
engine::ui::Image* ScorePanel::badge() const {
    return badge_.get();
}
engine::ui::Image* ScorePanel::puff() const {
    return puff_.get();
}

// 4 figures would get 22 each and are held to 20; 10 get 8.8; 30 would get 2.9 and are held to 5.
// The test on n also keeps zero out of the division.
float ScorePanel::Spacing(int n) {
    return n > 0 ? std::clamp(88.0f / static_cast<float>(n), 5.0f, 20.0f) : 20.0f;
}

void ScorePanel::Build(engine::GameObject& parent, int player, engine::Vector2 rest,
                       const ScorePanelArt& art) {
    // Only the address is kept, so `art` must stay in place for as long as the panel is used.
    // `player` indexes the four face cells and must be 0 to 3.
    art_ = &art;
    player_ = player;
    rest_ = rest;
    auto& root = engine::ui::CreateElement(parent, "Score panel " + std::to_string(player + 1));
    root.Set({0.5f, 0.5f}, {0.5f, 0.5f}, rest, {0, kBox});
    root_ = &root;
    engine::GameObject& go = root.gameObject();
    // From the left: the face, the kills with the score, the badge, the ready mark.
    float x = -420.0f;
    // The left edges come out at -420 for the face, -356 for the kills, -24 for the score, 74 for
    // the badge and 138 for the ready mark.
    avatarBox_ = &Box(go, "Avatar box", x, kBox);
    auto& face = engine::ui::CreateElement(avatarBox_->gameObject(), "Avatar");
    face.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kBox - 8.0f, kBox - 8.0f});
    avatar_ = &face.gameObject().AddComponent<engine::ui::Image>();
    avatar_->SetRaycastTarget(false);
    x += kBox + 8.0f;
    killsBox_ = &Box(go, "Kills box", x, kKillsWidth);
    auto& base = engine::ui::CreateElement(killsBox_->gameObject(), "Kill figures");
    // The figures' origin: 30 in from the box's left edge and 4 above its bottom, as -28 + 4 gives
    // -24 from the middle.
    base.Set({0.0f, 0.5f}, {0.5f, 0.5f}, {30.0f, -kBox * 0.5f + 4.0f}, {0, 0});
    deathObjectBase_ = &base;
    // The figures are built with or without a renderer, because AddKillFigure and Step call on
    // them without asking which it was.
    if (auto* renderer = parent.engine().FindService<engine::Renderer>())
        figures_.BuildWithGameSheets(base, *renderer);
    else
        figures_.Build(&base, nullptr, nullptr, {}, {}, {});
    x += kKillsWidth + 8.0f;
    if (art.font) scoreText_ = &Label(go, "Score", x, 90.0f, art.font);
    x += 98.0f;
    badgeBox_ = &Box(go, "Badge box", x, kBox);
    // The middle of the badge box, 102, measured as the panel's children are. The puff needs it
    // because it hangs from the root and not from the box.
    badgeX_ = x + kBox * 0.5f;
    auto& holder = engine::ui::CreateElement(badgeBox_->gameObject(), "Badge holder");
    holder.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    badgeHolder_ = &holder;
    x += kBox + 8.0f;
    if (art.font) readyText_ = &Label(go, "Ready", x, 200.0f, art.font);
    if (readyText_) readyText_->SetText(WorldTexts::Text("RESULT_READY", "READY"));
    // While the root is inactive Step returns at once, so nothing moves before Show.
    go.SetActive(false);
}

void ScorePanel::Show(engine::Color colour) {
    auto* root = root_.get();
    if (!root) return;
    // One colour in three strengths tells the boxes apart: a channel of 1.0 becomes 0.8 behind the
    // face, 0.35 behind the kills and 0.55 behind the badge.
    if (avatarBox_) avatarBox_->SetColor(Shade(colour, 0.8f, 0.9f));
    if (killsBox_) killsBox_->SetColor(Shade(colour, 0.35f, 0.85f));
    if (badgeBox_) badgeBox_->SetColor(Shade(colour, 0.55f, 0.9f));
    if (avatar_ && art_->faces)
        avatar_->SetSprite(art_->faces, art_->faceCell[player_], art_->faceSize);
    root->gameObject().SetActive(true);
    slide_.Begin(rest_.x);
    // Moves the row to the slide's start right away; otherwise it would stand at its old place
    // until the next Step.
    root->SetAnchoredPosition({slide_.x, rest_.y});
}

void ScorePanel::ShowBoxes(bool killsBox) {
    if (avatarBox_) avatarBox_->gameObject().SetActive(true);
    if (killsBox_ && killsBox) killsBox_->gameObject().SetActive(true);
    if (badgeBox_) badgeBox_->gameObject().SetActive(true);
}

void ScorePanel::SetScore(int score) {
    if (auto* t = scoreText_.get()) {
        t->gameObject().SetActive(true);
        t->SetText(std::to_string(score));
    }
}

void ScorePanel::AddKillFigure(const DeathObject& kill, int i, int n) {
    ++figureCount_;
    // The figures face left and fall as they come (no wait before dying).
    figures_.AddAt(kill, {Spacing(n) * static_cast<float>(i) * kScale, 0.0f}, 0.0f);
}

void ScorePanel::ShowBadge() {
    // No holder means Build never ran, and then there is no root or art to use below either.
    engine::ui::RectTransform* holder = badgeHolder_.get();
    if (!holder) return;
    auto& badge = engine::ui::CreateElement(holder->gameObject(), "Win badge");
    badge.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize});
    badge_ = &badge.gameObject().AddComponent<engine::ui::Image>();
    badge_->SetRaycastTarget(false);
    if (art_->badge) badge_->SetSprite(art_->badge, art_->badgeCell, art_->badgeSize);
    // The puff goes over the badge and is gone after its frames.
    auto& puff = engine::ui::CreateElement(root_->gameObject(), "Badge puff");
    puff.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {badgeX_, 0.0f}, {96, 96});
    puff_ = &puff.gameObject().AddComponent<engine::ui::Image>();
    puff_->SetRaycastTarget(false);
    // Zero starts the puff's clock in Step; a negative time means no puff is running.
    puffTime_ = 0.0f;
    if (art_->puff) puff_->SetSprite(art_->puff, art_->puffCell, {art_->puffSize, art_->puffSize});
    Play(art_->badgeSounds, 0.5f);
}

void ScorePanel::ShowReady() {
    if (auto* t = readyText_.get()) t->gameObject().SetActive(true);
}

void ScorePanel::SlideAway() {
    // art_ is null until Build, so an empty clip list stands in for it.
    Play(art_ ? art_->awaySounds : ClipArray{}, 0.1f);
    slide_.SlideAway();
}

void ScorePanel::Play(const ClipArray& clips, float volume) {
    if (Sound* sound = Sound::GetInstance()) sound->PlaySoundEffect(clips, volume);
}

void ScorePanel::Step(float dt, engine::Vector2 shake) {
    auto* root = root_.get();
    // Also covers a panel that was never built, so the owner can step all its panels without
    // checking.
    if (!root || !root->gameObject().activeSelf()) return;
    switch (slide_.Step(dt)) {
        case PanelSlide::Event::FirstHit:
            Play(art_->hitSounds, 0.15f);
            SortOfFollow::Shake(0.5f);
            break;
        case PanelSlide::Event::Away:
            root->gameObject().SetActive(false);
            return;
        default:
            break;
    }
    // The shake is added to the drawn position and never to slide_.x, so it can't pile up or
    // disturb the slide's overshoot test.
    root->SetAnchoredPosition(engine::Vector2{slide_.x, rest_.y} + shake);
    figures_.Step(dt, false);
    if (engine::ui::Image* puff = puff_.get(); puff && puffTime_ >= 0.0f) {
        puffTime_ += dt;
        // With 8 frames of 0.05 s the puff lasts 0.4 s. At 0.12 s the frame is 2, and with cells
        // 32 wide the picture is taken 64 to the right of the first.
        const int frame = static_cast<int>(puffTime_ / kPuffFrameTime);
        // At least one frame is counted, so a strip that reports none still shows briefly. The
        // negative time then keeps this block from running again.
        if (frame >= std::max(art_->puffFrames, 1)) {
            puff->gameObject().SetActive(false);
            puffTime_ = -1.0f;
        } else if (art_->puff) {
            puff->SetSprite(art_->puff,
                            art_->puffCell + engine::Vector2{art_->puffSize * frame, 0.0f},
                            {art_->puffSize, art_->puffSize});
        }
    }
}
