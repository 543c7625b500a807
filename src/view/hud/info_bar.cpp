/*
 * Shows a timed message on a coloured bar across the screen, with streaks of light flying past.
 * AddTo builds all the elements once and Awake makes the bar the one that Appear uses. Show resets
 * the state and switches the object on; Update then takes it through growing, holding and fading
 * until it switches the object off again. Positions and sizes are kept in world units, and Draw
 * turns them into canvas units and writes them to the elements.
 */
#include "hud/info_bar.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"

KAVOX_REGISTER(InfoBar) {}

namespace {
engine::EngineLocal<engine::Ref<InfoBar>> g_bar;
constexpr std::size_t kMaxRays = 48;  // the longest message emits about 40

// Clamping m means a long frame can reach the target but never overshoot it.
float Lerp(float a, float b, float m) {
    m = std::clamp(m, 0.0f, 1.0f);
    return a + (b - a) * m;
}
// World units of the HUD's 256-unit view to canvas units.
float Scale(const engine::Component& c) {
    const auto* rt = c.GetComponent<engine::ui::RectTransform>();
    const float h = rt ? rt->CanvasRect().height : 0.0f;
    // A canvas 1080 high gives about 4.22 canvas units per world unit. Without a rectangle, or
    // with a height of zero, a canvas height of 720 is assumed, which gives 2.8125.
    return h > 0.0f ? h / 256.0f : 720.0f / 256.0f;
}
}  // namespace

InfoBar* InfoBar::Instance() {
    return g_bar.get().get();
}

InfoBar& InfoBar::AddTo(engine::GameObject& root, std::shared_ptr<engine::Font> font,
                        std::shared_ptr<engine::Font> italic) {
    auto& rt = engine::ui::CreateElement(root, "Info bar");
    rt.Set({0, 0}, {0, 0}, {0, 0}, {0, 0});
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    auto& go = rt.gameObject();
    auto& info = go.AddComponent<InfoBar>();
    info.textMaterialNormal = font;
    // Without an italic font both looks use the normal one. The font is copied here because the
    // text element further down moves it away.
    info.textMaterialItalic = italic ? std::move(italic) : font;
    auto& barRt = engine::ui::CreateElement(go, "Bar");
    barRt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& img = barRt.gameObject().AddComponent<engine::ui::Image>();
    img.SetRaycastTarget(false);
    info.bar = &img;
    // The ray images are made up front and reused, so a message creates no elements. The pool's
    // size is also the limit Show keeps for particles, which gives every ray an image.
    for (std::size_t i = 0; i < kMaxRays; ++i) {
        auto& ray = engine::ui::CreateElement(go, "Ray");
        ray.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& r = ray.gameObject().AddComponent<engine::ui::Image>();
        r.SetRaycastTarget(false);
        ray.gameObject().SetActive(false);
        info.rayImages_.emplace_back(&r);
    }
    auto& textRt = engine::ui::CreateElement(go, "Info text");
    textRt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 60});
    // Without a font there is no text element and textMesh stays null; the bar and its rays still
    // work.
    if (font) {
        auto& text = textRt.gameObject().AddComponent<engine::ui::Text>();
        text.SetFont(std::move(font));
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        text.SetShadow(true);
        text.SetRaycastTarget(false);
        info.textMesh = &text;
    }
    go.SetActive(false);  // until a message comes
    return info;
}

void InfoBar::Awake() {
    g_bar.get() = this;
}

void InfoBar::OnDestroy() {
    // A bar that has registered itself since then must not be cleared by the end of an older one.
    if (g_bar.get().get() == this) g_bar.get() = nullptr;
}

void InfoBar::Appear(float time, const std::string& text, engine::Color c, float scale) {
    if (InfoBar* b = Instance()) b->Show(time, text, c, scale);
}

void InfoBar::Disappear() {
    disappearing = true;
    // This starts beyond the 0.2 s limit in Update, so the bar is switched off in the same Update
    // that calls Disappear.
    disappearCounter = 0.25f;
}

void InfoBar::SetTextLook(const std::shared_ptr<engine::Font>& look) {
    if (textMesh && look) textMesh->SetFont(look);
}

// Starts a message, also over one that is still running: the phase flags and clocks begin again,
// while rays still in flight are kept and count towards kMaxRays.
void InfoBar::Show(float time, const std::string& s, engine::Color c, float scale) {
    gameObject().SetActive(true);
    textTime = time;
    color = c;
    SetTextLook(textMaterialItalic);
    if (textMesh) {
        textMesh->SetText(s);
        if (auto* rt = textMesh->GetComponent<engine::ui::RectTransform>())
            rt->transform().SetLocalScale({scale, scale, scale});
    }
    raysAlpha_ = 1;
    // Rays streak in from the left, a row of them for a longer message.
    const float rows = time * 8.0f + 1.0f;
    // For a time of 2 s there are 17 rays, and the spacing is 960 / 16 = 60 units.
    const float spacing = (time * 330.0f + 300.0f) / (time * 5.0f + 6.0f);
    for (int h = 0; static_cast<float>(h) < rows; ++h) {
        ++particleCount;
        // The same v sets a ray's speed and how far left it starts, so faster rays have a longer
        // way to come.
        const float v = NonDeterministicRandom::value() + 1.5f;
        Ray r;
        // The remainder of particleCount by 5 spreads successive rays over five lanes, with base
        // heights from 6.5 down to -9.5 in steps of 4, plus a little random height.
        r.position = {-100.0f * time - 60.0f - 50.0f * NonDeterministicRandom::value() -
                          v * (40.0f * time + 10.0f) - spacing * static_cast<float>(h),
                      3.0f * NonDeterministicRandom::value() + 8.0f -
                          4.0f * static_cast<float>(particleCount % 5) - 1.5f};
        r.velocity = {600.0f * v, 0.0f};
        r.energy = NonDeterministicRandom::value() * tweenTime * 0.5f + 2.0f;
        r.color = {c.r * 1.2f + 0.1f, c.g * 1.2f + 0.1f, c.b * 1.2f + 0.1f, 0.3f};
        if (particles.size() < kMaxRays) particles.push_back(r);
    }
    growing = true;
    fading = disappearing = textFadingOut = false;
    timeCounter = textCounter = 0;
    growCounter = 0;
    particleSpeedM = 0.5f;
    textFadingIn = true;
    // Short messages get shorter transitions: 0.6 s of text grows and fades in 0.3 s each, and
    // from 1 s upwards both take 0.5 s.
    tweenTime = std::min(0.5f, time * 0.5f);
    textX_ = -100.0f;
    textAlpha_ = 0;
    Draw();
}

void InfoBar::Update() {
    // After a stall the animation goes on from where it was, at most 0.0334 s further, and does
    // not jump ahead.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    // A message with a time of 0 has a tweenTime of 0, and this floor keeps the divisions below
    // finite.
    const float tween = tweenTime > 0.0f ? tweenTime : 0.0001f;
    if (growing) {
        growCounter += t;
        barHeight_ = std::clamp(growCounter / tween, 0.0f, 1.0f) * barSize + 1.0f;
    } else if (fading) {
        fadeCounter += t;
        barHeight_ = (1.0f - std::clamp(fadeCounter / tween, 0.0f, 1.0f)) * barSize + 1.0f;
    } else {
        barHeight_ = barSize + 1.0f;
    }
    for (Ray& r : particles) {
        r.position.x += r.velocity.x * t * particleSpeedM;
        r.energy -= t;
    }
    std::erase_if(particles, [](const Ray& r) { return r.energy <= 0.0f; });
    // The rays speed up while the bar grows, slow to a tenth of their speed while the message is
    // held, and speed up again as it fades.
    particleSpeedM = growing  ? Lerp(particleSpeedM, 1.0f, 8.0f * t)
                     : fading ? Lerp(particleSpeedM, 1.0f, 15.0f * t)
                              : Lerp(particleSpeedM, 0.1f, 15.0f * t);
    if (textFadingIn) {
        textCounter += t;
        // The factor 2 makes the text opaque halfway through the tween: after 0.25 s of 0.5 s. The
        // italic look and the slide to the centre go on until the tween ends.
        textAlpha_ = std::clamp(textCounter * 2.0f / tween, 0.0f, 1.0f);
        if (textCounter > tweenTime) {
            textCounter = 0;
            textFadingIn = false;
            SetTextLook(textMaterialNormal);
            textAlpha_ = 1;
        }
        textX_ = Lerp(textX_, 0.0f, 18.0f * t);
    } else if (textFadingOut) {
        textX_ = Lerp(textX_, 100.0f, 8.0f * t);
        textCounter += t;
        const float a = std::clamp(textCounter * 2.0f / tween, 0.0f, 1.0f);
        textAlpha_ = 1.0f - a;
        raysAlpha_ = 1.0f - a;
    } else {
        textX_ = 0;
    }
    timeCounter += t;
    if (growing && timeCounter >= tweenTime) {
        growing = false;
        fadeCounter = 0;
    }
    // For a message of 2 s with a tween of 0.5 s, growing ends at 0.5 s, fading starts here at 2.5
    // s and the bar goes at 3 s. The test on fading lets this block run once per message.
    if (!fading && !disappearing && timeCounter >= tweenTime + textTime) {
        fading = true;
        if (textTime < 1.0f) particleSpeedM = 1;
        growCounter = 0;
        SetTextLook(textMaterialItalic);
        textFadingOut = true;
        textFadingIn = false;
        textCounter = 0;
    }
    if (!disappearing && timeCounter >= 2.0f * tweenTime + textTime) Disappear();
    if (disappearing) {
        disappearCounter += t;
        if (disappearCounter > 0.2f) {
            // Emptied before the object goes off, so the next message starts without rays left
            // from this one.
            particles.clear();
            gameObject().SetActive(false);
            return;
        }
    }
    Draw();
}

void InfoBar::Draw() {
    const float k = Scale(*this);
    if (bar) {
        bar->SetColor(color);
        if (auto* rt = bar->GetComponent<engine::ui::RectTransform>())
            rt->SetSizeDelta({1000.0f * k, barHeight_ * k});
    }
    if (textMesh) {
        textMesh->SetColor({1, 1, 1, textAlpha_});
        if (auto* rt = textMesh->GetComponent<engine::ui::RectTransform>())
            rt->SetAnchoredPosition({textX_ * k, 0});
    }
    // Image i draws particle i, and images beyond the last particle are switched off. Expired rays
    // leave the list, so a ray may move to another image; colour, size and position are therefore
    // all written again here.
    for (std::size_t i = 0; i < rayImages_.size(); ++i) {
        engine::ui::Image* img = rayImages_[i].get();
        if (!img) continue;
        const bool on = i < particles.size();
        img->gameObject().SetActive(on);
        if (!on) continue;
        const Ray& r = particles[i];
        engine::Color c = r.color;
        c.a *= raysAlpha_;
        img->SetColor(c);
        if (auto* rt = img->GetComponent<engine::ui::RectTransform>()) {
            // A streak along its way, a world unit thick.
            rt->SetSizeDelta({24.0f * k, 1.0f * k});
            rt->SetAnchoredPosition({r.position.x * k, r.position.y * k});
        }
    }
}
