/*
 * Animates one screen cover per scene through a set of mode flags: the static calls pick a mode
 * and reset the shared counter, opacity and scale, and Update advances the first mode it finds
 * set. With no mode set it uncovers the scene, which is how a new scene opens. The modes that
 * leave a scene finish in SwitchOnce, which passes the name in nextScene to GameFlow. The scene
 * names and the circle texture live outside the component, so they outlast the fader of a single
 * scene.
 */
#include "flow/fader.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "flow/game_flow.hpp"
#include "map/map.hpp"

KAVOX_REGISTER(Fader) {}

namespace {
struct FaderStatics {
    engine::Ref<Fader> instance;
    std::string nextScene, nextNextScene;
    // The circle texture, made once by the engine's renderer, which keeps it,
    // and worn by the fader of every scene.
    engine::Texture* circleTexture = nullptr;
};
engine::EngineLocal<FaderStatics> statics;

// The circle texture: its side, and the radius of its clear disc, a little
// inside the edge so that every border pixel is black and the cover stays black
// beyond the texture's edge when the disc is drawn small.
constexpr int kCircleSide = 256;
constexpr float kCircleHole = 120.0f;

// Every pixel is black and only the alpha byte varies, by distance from the centre: 119.5 or less
// gives 0, exactly 120 gives 128, and 120.5 or more gives 255.
engine::Texture* MakeCircleTexture(engine::Renderer& renderer) {
    engine::Image img(kCircleSide, kCircleSide, engine::Color32(0, 0, 0, 255));
    const float c = static_cast<float>(kCircleSide) / 2.0f;
    for (int y = 0; y < kCircleSide; ++y)
        for (int x = 0; x < kCircleSide; ++x) {
            // Distances are taken from pixel centres, which keeps the disc symmetric about the
            // middle of the texture.
            const float dx = static_cast<float>(x) + 0.5f - c,
                        dy = static_cast<float>(y) + 0.5f - c;
            // A one-pixel soft rim, so the closing edge does not crawl.
            const float a =
                std::clamp(std::sqrt(dx * dx + dy * dy) - kCircleHole + 0.5f, 0.0f, 1.0f);
            img.rgba[(static_cast<std::size_t>(y) * kCircleSide + x) * 4 + 3] =
                static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    return &renderer.CreateTexture(img, "Fader circle", engine::FilterMode::Bilinear);
}
}  // namespace

// The scale is a percentage of half the view's diagonal. A view of 800 by 600 has a diagonal of
// 1000, so scale 100 gives a radius of 500 pixels and scale 50 gives 250.
float Fader::CircleRadius(float s, float screenWidth, float screenHeight) {
    return s / 100.0f * 0.5f * std::sqrt(screenWidth * screenWidth + screenHeight * screenHeight);
}

Fader* Fader::Instance() {
    return statics->instance.get();
}
std::string& Fader::NextScene() {
    return statics->nextScene;
}
std::string& Fader::NextNextScene() {
    return statics->nextNextScene;
}

Fader& Fader::AddToScene(engine::Engine& e) {
    auto& go = e.CreateObject("Fader");
    // Without a renderer the fader has no cover or bar, yet it still counts and switches scenes;
    // hence the null checks wherever those two are used.
    if (auto* renderer = e.FindService<engine::Renderer>()) {
        auto& canvas = go.AddComponent<engine::ui::Canvas>();
        canvas.SetSortingOrder(1000);
        auto& sheet = engine::ui::CreateElement(go, "Cover");
        sheet.SetAnchorMin({0, 0});
        sheet.SetAnchorMax({1, 1});
        sheet.SetSizeDelta({0, 0});
        auto& image = sheet.gameObject().AddComponent<engine::ui::Image>();
        image.SetColor({0, 0, 0, 1});
        image.SetRaycastTarget(false);
        auto& swipe = engine::ui::CreateElement(go, "Bar");
        swipe.SetAnchorMin({0, 0});
        swipe.SetAnchorMax({0, 1});
        // The pivot on the right edge makes the bar's x the position of its leading edge, with the
        // 4000 pixels of black trailing to the left.
        swipe.SetPivot({1, 0.5f});
        swipe.SetSizeDelta({4000, 0});
        swipe.gameObject().AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 1});
        swipe.gameObject().SetActive(false);
        auto& f = go.AddComponent<Fader>();
        f.cover = &image;
        f.bar = &swipe;
        if (!statics->circleTexture) statics->circleTexture = MakeCircleTexture(*renderer);
        f.circleTexture = statics->circleTexture;
        return f;
    }
    return go.AddComponent<Fader>();
}

// No mode flag is set here, so the first updates take Update's last branch and uncover the scene.
void Fader::Awake() {
    statics->instance = this;
    Show();
    SetAlpha(1.0f);
}

void Fader::Start() {
    // Gives a fade that nobody set a target for the current scene to load again.
    if (statics->nextScene.empty())
        statics->nextScene = engine::Engine::Current().ActiveScene().name;
}

void Fader::OnDestroy() {
    if (statics->instance.get() == this) statics->instance = nullptr;
}

// Finished fades switch the object off, so each new one must switch it on again. The scale goes
// back to 100 because an earlier circle may have left it near 1.
void Fader::Show() {
    gameObject().SetActive(true);
    scale = 100.0f;
}

void Fader::SetAlpha(float a) {
    alpha = std::clamp(a, 0.0f, 1.0f);
    if (engine::ui::Image* image = cover.get()) image->SetColor({0, 0, 0, alpha});
}

void Fader::DressCover() {
    engine::ui::Image* image = cover.get();
    if (!image) return;
    auto* renderer = engine::Engine::Current().FindService<engine::Renderer>();
    // Only the circle fade shows the hole: at the full scale it takes in the
    // whole view, so the other fades, which keep the scale at 100, draw the
    // plain sheet whatever the cover wears.
    if (!fading || !wearsCircleTexture || !circleTexture || !renderer) {
        image->ClearSprite();
        return;
    }
    // The sheet still covers the whole view; the part of the texture it shows
    // is chosen so that the disc sits on the middle of the view at the hole's
    // radius, and everything past the texture's edge takes its black border.
    const float w = static_cast<float>(renderer->screenWidth()),
                h = static_cast<float>(renderer->screenHeight());
    // The floor keeps the division below from dividing by zero when the view has no size.
    const float radius = std::max(CircleRadius(scale, w, h), 0.01f);
    // Texture pixels per screen pixel. For 800 by 600 at scale 100 this is 120 / 500 = 0.24, so
    // 192 by 144 texture pixels are shown; at scale 10 it is 2.4, and the 1920 by 1440 shown reach
    // far past the border.
    const float perPixel = kCircleHole / radius;
    const float cellW = w * perPixel, cellH = h * perPixel;
    const float mid = static_cast<float>(kCircleSide) / 2.0f;
    image->SetSprite(circleTexture, {mid - cellW / 2.0f, mid + cellH / 2.0f}, {cellW, cellH});
}

// A finished fade calls this on every update until the scene goes. The flag stays set even if
// LoadLevel refuses the name, so the load is tried once per fade; starting a fade that can switch
// scenes clears it.
void Fader::SwitchOnce(const std::string& scene) {
    if (switchRequested_) return;
    switchRequested_ = true;
    if (scene == "Quit") {
        engine::Engine::Current().Quit();
        return;
    }
    GameFlow::LoadLevel(scene);
}

// True without a fader, so that a caller waiting on it is not held up. The counter is shared, so a
// finished uncovering counts as done as well.
bool Fader::IsDoneFading() {
    Fader* f = Instance();
    return !f || f->counter >= 1.0f;
}

// Returns false when there is no fader, which FadeToNextScene takes as its cue to load directly.
// Here fadeSpeed is a rate: 2 reaches black in half a second.
bool Fader::FadeSolid() {
    Fader* f = Instance();
    if (!f) return false;
    f->fadeToBlack = f->fading = false;
    f->fadingBlack = true;
    f->counter = 0.0f;
    f->switchRequested_ = false;
    f->Show();
    f->SetAlpha(0.0f);
    return true;
}
bool Fader::FadeSolid(float speed) {
    if (Fader* f = Instance()) f->fadeSpeed = speed;
    return FadeSolid();
}
// The speed and the switch choice stay on the fader, so a later call to a shorter overload uses
// them again.
bool Fader::FadeSolid(float speed, bool switchLevel) {
    if (Fader* f = Instance()) f->switchLevel = switchLevel;
    return FadeSolid(speed);
}

// Unlike in FadeSolid, the speed is a duration in seconds: 2 takes two seconds. Zero starts with
// the counter full, so the next update is black at once. This fade loads no scene and stays black
// until another call changes it.
void Fader::FadeToBlack(float speed) {
    Fader* f = Instance();
    if (!f) return;
    f->fadeSpeed = speed;
    f->fadeToBlack = true;
    f->fadeFromBlack = f->fading = f->fadingBlack = false;
    f->counter = speed == 0.0f ? 1.0f : 0.0f;
    f->Show();
    f->SetAlpha(0.0f);
}

void Fader::FadeFromBlack(float speed) {
    Fader* f = Instance();
    if (!f) return;
    f->fadeSpeed = speed;
    f->fadeFromBlack = true;
    f->fadeToBlack = f->fading = f->fadingBlack = false;
    f->counter = speed == 0.0f ? 1.0f : 0.0f;
    f->Show();
    f->SetAlpha(1.0f);
}

// With every listed mode off, Update falls to its last branch: the cover stays black for the half
// second of delay and then clears by itself.
void Fader::FadeToBlackInstant() {
    Fader* f = Instance();
    if (!f) return;
    f->fadeToBlack = f->fadeFromBlack = f->fading = f->fadingBlack = false;
    f->counter = 0.0f;
    f->delay = 0.5f;
    statics->nextScene.clear();
    f->Show();
    f->SetAlpha(1.0f);
}

void Fader::Fade() {
    Fader* f = Instance();
    if (!f) return;
    f->fadeToBlack = false;
    f->fading = true;
    f->counter = 0.0f;
    f->switchRequested_ = false;
    f->Show();
    f->SetAlpha(1.0f);
}
void Fader::Fade(float speed) {
    if (Fader* f = Instance()) f->fadeSpeed = speed;
    Fade();
}
void Fader::Fade(float speed, bool switchLevel) {
    if (Fader* f = Instance()) f->switchLevel = switchLevel;
    Fade(speed);
}

// The target is stored even when there is no fader to sweep. The cover is made transparent, since
// the bar alone hides the view, and switchLevel plays no part in this mode.
void Fader::FadeHorizontalSwipe(const std::string& nextSceneName) {
    statics->nextScene = nextSceneName;
    Fader* f = Instance();
    if (!f) return;
    f->fadeToBlack = f->fading = f->fadingBlack = false;
    f->fadingHorizontalSwipe = true;
    f->switchRequested_ = false;
    f->Show();
    f->SetAlpha(0.0f);
    f->swipeX = -1.0f;
    if (auto* b = f->bar.get()) b->gameObject().SetActive(true);
}

void Fader::StopFading() {
    Fader* f = Instance();
    if (!f) return;
    f->fadeToBlack = f->fading = f->fadingBlack = false;
    f->SetAlpha(0.0f);
    f->counter = 0.0f;
    f->gameObject().SetActive(false);
}

void Fader::Update() {
    // The cap keeps a long frame, such as one after a load, from jumping through a fade in one
    // step.
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.033f);
    if (fadeToBlack) {
        if (fadeSpeed > 0.0f) counter += dt / fadeSpeed;
        counter = std::min(counter, 1.0f);
        SetAlpha(counter);
    } else if (fadeFromBlack) {
        if (fadeSpeed > 0.0f) counter += dt / fadeSpeed;
        if (counter >= 1.0f) {
            gameObject().SetActive(false);
            fadeFromBlack = false;
        } else {
            SetAlpha(1.0f - counter);
        }
    } else if (fading) {
        // The counter serves as a growing rate here: each frame closes dt * counter of the gap
        // between the scale and 1, so the circle speeds up. At scale 100, a dt of 0.02 and a
        // counter of 1 lead to 98.02. The scale only nears 1, which is why 1.2 counts as closed.
        counter += dt * fadeSpeed * 1.5f;
        if (scale >= 1.2f) {
            scale += (1.0f - scale) * std::clamp(dt * counter, 0.0f, 1.0f);
            // Back to the plain sheet, which hides the last small hole. The level is left on the
            // next update, after this one has dressed the cover fully black.
            if (scale < 1.2f) wearsCircleTexture = false;
        } else {
            // Closed: the level is being left, and its blocks go with it.
            Map::ExitLevel();
            if (switchLevel) {
                const std::string next = statics->nextScene;
                if (next == "Quit" || next.size() >= 2) {
                    SwitchOnce(next);
                    // The scene after next moves up for the following fade. This branch runs again
                    // while the load is pending and then reads the new name, but SwitchOnce
                    // ignores it because its request is already made.
                    if (!statics->nextNextScene.empty()) {
                        statics->nextScene = statics->nextNextScene;
                        statics->nextNextScene.clear();
                    }
                } else {
                    // No scene of its own to go to: the scene it closed on
                    // opens again.
                    SwitchOnce(engine::Engine::Current().ActiveScene().name);
                }
            }
        }
    } else if (fadingBlack) {
        // A delay still running from FadeToBlackInstant is waited out before the cover darkens.
        if (delay > 0.0f) {
            delay -= dt;
        } else {
            counter += dt * fadeSpeed;
        }
        if (counter >= 1.0f) {
            counter = 1.0f;
            if (switchLevel) SwitchOnce(statics->nextScene);
        }
        SetAlpha(counter);
    } else if (fadingHorizontalSwipe) {
        swipeX += dt * horizontalSwipeSpeed;
        if (auto* b = bar.get()) b->SetAnchoredPosition({swipeX, 0});
        auto* renderer = engine::Engine::Current().FindService<engine::Renderer>();
        const float width = renderer ? static_cast<float>(renderer->screenWidth()) : 1280.0f;
        // The switch waits until the leading edge is 18 pixels past the right side. At 2000 pixels
        // per second a view 1280 wide takes about 0.65 s.
        if (swipeX > width + 18.0f) SwitchOnce(statics->nextScene);
    } else {
        if (delay > 0.0f) {
            delay -= dt;
        } else {
            // A rate of 3 per second clears the cover in a third of a second.
            counter += 3.0f * dt;
        }
        if (counter >= 1.0f) {
            gameObject().SetActive(false);
            wearsCircleTexture = true;
        } else {
            SetAlpha(1.0f - counter);
        }
    }
    // Comes after the modes so that the hole matches the scale set in this frame.
    DressCover();
}
