#include "flow/fader.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "flow/game_flow.hpp"

KAVOX_REGISTER(Fader) {}

namespace {
struct FaderStatics {
    engine::Ref<Fader> instance;
    std::string nextScene, nextNextScene;
};
engine::EngineLocal<FaderStatics> statics;
}  // namespace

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
    if (e.FindService<engine::Renderer>()) {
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
        swipe.SetPivot({1, 0.5f});
        swipe.SetSizeDelta({4000, 0});
        swipe.gameObject().AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 1});
        swipe.gameObject().SetActive(false);
        auto& f = go.AddComponent<Fader>();
        f.cover = &image;
        f.bar = &swipe;
        return f;
    }
    return go.AddComponent<Fader>();
}

void Fader::Awake() {
    statics->instance = this;
    Show();
    SetAlpha(1.0f);
}

void Fader::Start() {
    if (statics->nextScene.empty())
        statics->nextScene = engine::Engine::Current().ActiveScene().name;
}

void Fader::OnDestroy() {
    if (statics->instance.get() == this) statics->instance = nullptr;
}

void Fader::Show() {
    gameObject().SetActive(true);
    scale = 100.0f;
}

void Fader::SetAlpha(float a) {
    alpha = std::clamp(a, 0.0f, 1.0f);
    if (engine::ui::Image* image = cover.get()) image->SetColor({0, 0, 0, alpha});
}

void Fader::SwitchOnce(const std::string& scene) {
    if (switchRequested_) return;
    switchRequested_ = true;
    if (scene == "Quit") {
        engine::Engine::Current().Quit();
        return;
    }
    GameFlow::LoadLevel(scene);
}

bool Fader::IsDoneFading() {
    Fader* f = Instance();
    return !f || f->counter >= 1.0f;
}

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
bool Fader::FadeSolid(float speed, bool switchLevel) {
    if (Fader* f = Instance()) f->switchLevel = switchLevel;
    return FadeSolid(speed);
}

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
    f->wearsSolidTexture = false;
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
        counter += dt * fadeSpeed * 1.5f;
        if (scale >= 1.2f) {
            scale += (1.0f - scale) * std::clamp(dt * counter, 0.0f, 1.0f);
            if (scale < 1.2f) wearsSolidTexture = true;
            // The closing sheet darkens the view as it closes in.
            SetAlpha(1.0f - (scale - 1.2f) / 98.8f);
        } else {
            SetAlpha(1.0f);
            if (switchLevel) {
                const std::string next = statics->nextScene;
                if (next == "Quit" || next.size() >= 2) {
                    SwitchOnce(next);
                    if (!statics->nextNextScene.empty()) {
                        statics->nextScene = statics->nextNextScene;
                        statics->nextNextScene.clear();
                    }
                } else {
                    SwitchOnce("");
                    GameState::Current().sceneToLoad = engine::Engine::Current().ActiveScene().name;
                }
            }
        }
    } else if (fadingBlack) {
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
        if (swipeX > width + 18.0f) SwitchOnce(statics->nextScene);
    } else {
        if (delay > 0.0f) {
            delay -= dt;
        } else {
            counter += 3.0f * dt;
        }
        if (counter >= 1.0f) {
            gameObject().SetActive(false);
        } else {
            SetAlpha(1.0f - counter);
        }
    }
}
