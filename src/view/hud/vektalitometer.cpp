/*
 * Draws a five-segment meter with a fist at its tip, sparks, and a row of level icons above it.
 * AddTo builds the whole tree of elements; Place fits it to the canvas, and Update reads the
 * current value each frame, colours the highlight and gives each segment its own fill and that of
 * the next. The segments lie on top of each other from the same left end, so a segment shows only
 * where the next has not reached. The icons belong to a separate behaviour that decides which
 * should be in and steps their animations.
 */
#include "hud/vektalitometer.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "map/map.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"

KAVOX_REGISTER(VektalityBar) {}
KAVOX_REGISTER(VektalitySparks) {}
KAVOX_REGISTER(Vektalitometer) {}
KAVOX_REGISTER(MookAlertIcon) {}
KAVOX_REGISTER(MookAlertLevelIndicator) {}

namespace {
using engine::Vector2;
using engine::ui::RectTransform;

// The current meter, set in Awake and cleared in OnDestroy; Instance gives null when there is
// none.
engine::EngineLocal<engine::Ref<Vektalitometer>> g_meter;

// The segments' colours, from the first (a dull red) to the fifth (white hot).
constexpr engine::Color kSegmentColours[] = {{0.75f, 0.2f, 0.15f, 1},
                                             {0.95f, 0.45f, 0.1f, 1},
                                             {1.0f, 0.75f, 0.15f, 1},
                                             {1.0f, 0.95f, 0.45f, 1},
                                             {1.0f, 1.0f, 0.95f, 1}};

RectTransform& Box(engine::GameObject& parent, const std::string& name, engine::Color colour) {
    auto& rt = engine::ui::CreateElement(parent, name);
    // Created without a size; Place and SetSize give it one later.
    rt.Set({0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
    auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
    img.SetColor(colour);
    img.SetRaycastTarget(false);
    return rt;
}

float Degree(float v, float from, float span) {
    // From 12 with a span of 25, a value of 24.5 gives 0.5; values outside the range stop at 0 or
    // 1.
    return std::clamp((v - from) / span, 0.0f, 1.0f);
}

// Canvas units of one world unit of a view 256 units high.
float UnitOf(engine::Behaviour& b) {
    if (auto* canvas = b.GetComponentInParent<engine::ui::Canvas>())
        return canvas->Placement().canvasRect().height / 256.0f;
    return 720.0f / 256.0f;
}
}  // namespace

// ---- a segment ----

// Diagonal streaks, brighter toward their middle, repeating every period.
engine::Image VektalityBar::StripPicture() {
    // One period larger each way than 2048 by 5, which leaves room for a cell that has scrolled by
    // up to a period.
    const int w = 2048 + kStripPeriodX, h = 5 + kStripPeriodY;
    engine::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each row shifts the streak by two pixels, which makes it diagonal. The picture
            // repeats vertically only if twice kStripPeriodY is a multiple of kStripPeriodX, so
            // the two must be changed together.
            const int phase = (x + 2 * y) % kStripPeriodX;
            const int d = std::abs(phase - kStripPeriodX / 2);
            // Alpha is 110 on the streak's middle line and drops 18 per pixel: 20 at distance 5,
            // then nothing from 6 on.
            const int a = d < 6 ? 110 - 18 * d : 0;
            img.Set(x, y, engine::Color32(255, 255, 255, static_cast<std::uint8_t>(a)));
        }
    return img;
}

Vector2 VektalityBar::ScrolledCell(float seconds, float xSpeed, float ySpeed, int d) {
    // Strip 1 runs a third faster than strip 0. The result is cut to whole pixels: 1.5 s at speed
    // 10 for strip 1 is 19.95, which gives 19.
    const float k = 1.0f + 0.33f * static_cast<float>(d);
    return {static_cast<float>(static_cast<int>(seconds * xSpeed * k)),
            static_cast<float>(static_cast<int>(seconds * ySpeed * k))};
}

void VektalityBar::Setup(Vector2 pos, float w, float unit) {
    screenWidth = w;
    unit_ = unit;
    pos_ = pos;
    // The width stays zero until SetSize supplies the fill.
    if (auto* rt = GetComponent<RectTransform>()) rt->Set({0, 0}, {0, 0.5f}, pos, {0, 5 * unit});
}

// Takes this segment's fill as m and the next one's as invM, both from 0 to 1. The stretch between
// them is what stays visible, and the glow and the sparks are confined to it.
void VektalityBar::SetSize(float m, float invM) {
    const float dt = engine::Time::deltaTime();
    scrollCounter += dt;
    if (auto* rt = GetComponent<RectTransform>()) rt->SetSizeDelta({screenWidth * m, 5 * unit_});
    if (glowSprite) {
        glowCounter += dt * glowPulseSpeed;
        // Brings the sine from -1..1 to 0..1, as the colour mix needs.
        const float k = std::sin(glowCounter) * 0.5f + 0.5f;
        glowSprite->SetColor(engine::Color::Lerp(glowColor1, glowColor2, k));
        auto* glow = glowSprite->GetComponent<RectTransform>();
        // The glow reaches one unit beyond the bar at each end: with m = 1 and invM = 0 it starts
        // one unit to the left and is two units wider than the bar.
        const float full = screenWidth + 2 * unit_;
        glow->Set({0, 0.5f}, {0, 0.5f}, {full * invM - unit_, 0},
                  {std::max(0.0f, (m - invM) * full), 7 * unit_});
    }
    // Sparks along the part of this segment the next one does not cover.
    if (VektalitySparks* sparks = particleEmitter.get()) {
        particleCounter += dt;
        if (particleCounter > particleRate) {
            particleCounter -= particleRate;
            // The visible share sets how many sparks are added: m = 1, invM = 0.25 and a count of
            // 8 add 6. A remainder below one is kept for later, so a short stretch still sparks
            // now and then.
            particleMassing += (m - invM) * static_cast<float>(particleCount);
        }
        for (int i = 0; i < static_cast<int>(particleMassing); ++i) {
            particleMassing -= 1.0f;
            const float r1 = EffectsRandom::value(), r2 = EffectsRandom::value();
            // Spread at random along the visible stretch and up to two units above or below the
            // bar's centre line.
            const Vector2 at = pos_ + Vector2{screenWidth * invM + r1 * (m - invM) * screenWidth,
                                              (r2 * 4.0f - 2.0f) * unit_};
            sparks->Emit(at, EffectsRandom::Range(minSize, maxSize) * unit_,
                         EffectsRandom::Range(minEnergy, maxEnergy));
        }
    }
    // The strips cover the fill, each scrolling its streaks at its own speed.
    const int strips = static_cast<int>(sprites.size());
    for (auto& strip : sprites) {
        // The count runs on from frame to frame, but each call adds exactly the number of strips,
        // so a given strip gets the same remainder, and with it the same speed, each time.
        // Counting before the null check keeps this true when a strip is gone.
        ++sCount;
        if (!strip) continue;
        const float pixels = std::ceil(screenWidth * m);
        auto* rt = strip->GetComponent<RectTransform>();
        rt->Set({0, 0.5f}, {0, 0.5f}, {0, 0},
                {screenWidth * m, static_cast<float>(secondaryBarsHeight) * unit_});
        if (!stripSheet) continue;
        Vector2 cell{0, 0};
        if (scrollLowerLeft)
            cell = ScrolledCell(scrollCounter, scrollXSpeed, scrollYSpeed, sCount % strips);
        // The picture repeats, so the cell is kept within one period of it.
        const float x = std::fmod(cell.x, static_cast<float>(kStripPeriodX));
        const float y = std::fmod(cell.y, static_cast<float>(kStripPeriodY));
        // The cell is as many pixels wide as the strip is canvas units, rounded up, so the streaks
        // keep their width while the segment grows.
        strip->SetSprite(stripSheet, {x, static_cast<float>(secondaryBarsHeight) + y},
                         {pixels, static_cast<float>(secondaryBarsHeight)});
    }
}

// ---- the sparks ----

VektalitySparks& VektalitySparks::AddTo(engine::GameObject& parent) {
    auto& rt = engine::ui::CreateElement(parent, "Sparks");
    rt.Set({0, 0}, {0, 0}, {0, 0}, {0, 0});
    auto& sparks = rt.gameObject().AddComponent<VektalitySparks>();
    // The whole pool is created up front and switched off; Emit and Update then only reuse these
    // images and never create or destroy one.
    for (int i = 0; i < kPool; ++i) {
        auto& spark = engine::ui::CreateElement(rt.gameObject(), "Spark");
        spark.Set({0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& img = spark.gameObject().AddComponent<engine::ui::Image>();
        img.SetRaycastTarget(false);
        spark.gameObject().SetActive(false);
        sparks.sparks_[static_cast<std::size_t>(i)].image = &img;
    }
    return sparks;
}

bool VektalitySparks::Emit(Vector2 at, float size, float energy) {
    for (Spark& s : sparks_) {
        // A spark with life left is in use. When none is free, Emit drops the request and returns
        // false.
        if (s.life > 0.0f || !s.image) continue;
        // The floor keeps the division by energy in Update defined, and a spark that is switched
        // on always has some life to run down.
        s.life = s.energy = std::max(energy, 0.01f);
        auto* rt = s.image->GetComponent<RectTransform>();
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta({size, size});
        s.image->SetColor(engine::Color::white());
        s.image->gameObject().SetActive(true);
        return true;
    }
    return false;
}

std::vector<Vector2> VektalitySparks::AlivePositions() const {
    std::vector<Vector2> out;
    for (const Spark& s : sparks_)
        if (s.life > 0.0f && s.image)
            out.push_back(s.image->GetComponent<RectTransform>()->anchoredPosition());
    return out;
}

void VektalitySparks::Update() {
    const float dt = engine::Time::deltaTime();
    for (Spark& s : sparks_) {
        if (s.life <= 0.0f || !s.image) continue;
        s.life -= dt;
        if (s.life <= 0.0f) {
            s.image->gameObject().SetActive(false);
            continue;
        }
        // Alpha is the share of life left, so a spark fades evenly and is half transparent halfway
        // through.
        s.image->SetColor({1, 1, 1, s.life / s.energy});
    }
}

// ---- the meter ----

Vektalitometer* Vektalitometer::Instance() {
    return g_meter.get().get();
}

float Vektalitometer::GetFirstBarDegree(float v) {
    // The five ranges meet end to end at 12, 37, 87 and 162, and the last fills at 362. A segment
    // therefore starts only when the one before is full: 62 gives 1, 1, 0.5, 0, 0. SetSize relies
    // on this, as it keeps m from falling below invM.
    return Degree(v, 0, 12);
}
float Vektalitometer::GetSecondBarDegree(float v) {
    return Degree(v, 12, 25);
}
float Vektalitometer::GetThirdBarDegree(float v) {
    return Degree(v, 37, 50);
}
float Vektalitometer::GetFourthBarDegree(float v) {
    return Degree(v, 87, 75);
}
float Vektalitometer::GetFifthBarDegree(float v) {
    return Degree(v, 162, 200);
}
int Vektalitometer::SegmentOf(float v) {
    // The limits must match the ranges above. A value right on a limit belongs to the lower
    // segment, so at 12 the fist stands at the far end of the first segment, not at the start of
    // the second.
    if (v <= 12) return 1;
    if (v <= 37) return 2;
    if (v <= 87) return 3;
    if (v <= 162) return 4;
    return 5;
}

bool Vektalitometer::ShouldShow() {
    return !GameModeController::IsLevelFinished() && !Map::State().isEditing &&
           StatisticsController::ShowVektalityScore();
}

void Vektalitometer::Reset() {
    // Update only ever switches the meter off; this is where it can come back on.
    if (Vektalitometer* m = Instance()) m->gameObject().SetActive(ShouldShow());
}

// Builds the meter and its icon row under the canvas. The order of creation matters, as later
// elements are drawn over earlier ones: highlight, background, segments from first to fifth,
// sparks, fist.
Vektalitometer& Vektalitometer::AddTo(engine::GameObject& canvas, engine::Texture* sheet,
                                      Vector2 fistCell, Vector2 cellSize) {
    auto& root = engine::ui::CreateElement(canvas, "Vektality meter");
    root.Set({0, 0}, {0, 0}, {0, 0}, {0, 0});
    auto& meter = root.gameObject().AddComponent<Vektalitometer>();
    auto& go = root.gameObject();
    meter.highlightBar = &Box(go, "Highlight bar", {1, 1, 1, 0});
    meter.highlightImage = meter.highlightBar->GetComponent<engine::ui::Image>();
    meter.backgroundBar = &Box(go, "Background bar", {0.08f, 0.06f, 0.06f, 0.85f});
    // The streaks' texture, where there is a renderer to hold it.
    engine::Texture* strips = nullptr;
    if (auto* renderer = engine::Engine::Current().FindService<engine::Renderer>())
        strips = &renderer->CreateTexture(VektalityBar::StripPicture(), "Vektality strips");
    for (int k = 0; k < 5; ++k) {
        auto& bar = Box(go, "Segment " + std::to_string(k + 1), kSegmentColours[k]);
        auto& segment = bar.gameObject().AddComponent<VektalityBar>();
        segment.backgroundSprite = bar.GetComponent<engine::ui::Image>();
        segment.stripSheet = strips;
        for (int i = 0; i < 2; ++i) {
            auto& strip = engine::ui::CreateElement(bar.gameObject(), "Strip");
            auto& stripImage = strip.gameObject().AddComponent<engine::ui::Image>();
            stripImage.SetRaycastTarget(false);
            stripImage.SetColor({1, 1, 1, 0.5f});
            // Without a texture the strips would be plain half-transparent boxes over the fill, so
            // they are disabled.
            stripImage.SetEnabled(strips != nullptr);
            segment.sprites.push_back(&stripImage);
        }
        auto& glow = engine::ui::CreateElement(bar.gameObject(), "Glow");
        auto& glowImage = glow.gameObject().AddComponent<engine::ui::Image>();
        glowImage.SetRaycastTarget(false);
        segment.glowSprite = &glowImage;
        segment.glowColor1 = {1, 0.9f, 0.6f, 0.0f};
        segment.glowColor2 = {1, 0.9f, 0.6f, 0.3f};
        meter.bars[static_cast<std::size_t>(k)] = &segment;
    }
    // The sparks stand over the segments, under the fist.
    VektalitySparks& sparks = VektalitySparks::AddTo(go);
    for (auto& bar : meter.bars) bar->particleEmitter = &sparks;
    meter.fist = &Box(go, "Fist", {1, 0.85f, 0.6f, 1});
    meter.fist->Set({0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    if (sheet) meter.fist->GetComponent<engine::ui::Image>()->SetSprite(sheet, fistCell, cellSize);
    // The level icons in a row above the meter's middle.
    auto& row = engine::ui::CreateElement(canvas, "Level icons");
    row.Set({0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& indicator = row.gameObject().AddComponent<MookAlertLevelIndicator>();
    for (int i = 0; i < MookAlertLevelIndicator::kIcons; ++i) {
        auto& rt = engine::ui::CreateElement(row.gameObject(), "Level icon " + std::to_string(i));
        rt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
        img.SetRaycastTarget(false);
        img.SetColor({1, 0.85f, 0.6f, 1});
        auto& icon = rt.gameObject().AddComponent<MookAlertIcon>();
        icon.sprite = &img;
        // Hidden until Appear switches it on.
        rt.gameObject().SetActive(false);
        indicator.icons[static_cast<std::size_t>(i)] = &icon;
    }
    return meter;
}

void Vektalitometer::Awake() {
    g_meter.get() = this;
}
void Vektalitometer::OnDestroy() {
    // Only the registered meter clears the entry, so destroying an old one leaves a newer one
    // registered.
    if (g_meter.get().get() == this) g_meter.get() = nullptr;
}

void Vektalitometer::Start() {
    Place();
    // Starting from the current value keeps the first Update from taking it for a sudden rise and
    // flashing.
    lastVektalityValue = StatisticsController::GetVektalometerValue();
    if (!ShouldShow()) gameObject().SetActive(false);
}

// Fits the meter to the canvas size and remembers that size for Update to compare. The bars and
// the fist must already be set, as AddTo does; without a canvas nothing changes.
void Vektalitometer::Place() {
    auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return;
    const engine::Rect r = canvas->Placement().canvasRect();
    placedFor_ = {r.width, r.height};
    // The view counts as 256 units high: on a 720 high canvas a unit is 2.8125 and the 5 unit bar
    // is about 14 high.
    unit_ = r.height / 256.0f;
    width = r.width * (1 - 2 * padding);
    origin_ = {r.width * padding, r.height * bootomPadding};
    backgroundBar->Set({0, 0}, {0, 0.5f}, origin_, {width, 5 * unit_});
    // Sticks out one unit past the background on every side, so it shows as a border around it.
    highlightBar->Set({0, 0}, {0, 0.5f}, origin_ - Vector2{unit_, 0},
                      {width + 2 * unit_, 7 * unit_});
    for (auto& bar : bars)
        if (bar) bar->Setup(origin_, width, unit_);
    fist->SetSizeDelta({12 * unit_, 12 * unit_});
}

void Vektalitometer::Update() {
    auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    if (canvas) {
        const engine::Rect r = canvas->Placement().canvasRect();
        // A new layout is made only when the canvas has changed size.
        if (r.width != placedFor_.x || r.height != placedFor_.y) Place();
    }
    // The meter shows while the level runs and the campaign asks for it.
    if (!ShouldShow()) {
        gameObject().SetActive(false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float v = StatisticsController::GetVektalometerValue();
    // A jump of more than 0.5 within a frame flashes the border white.
    if (v > lastVektalityValue + 0.5f) {
        decreasing = false;
        hilightM = 1;
        redM = 0;
    } else if (v >= lastVektalityValue) {
        decreasing = false;
        // Steady or slowly rising: the flash dies away quickly, to 70 percent per frame at 0.02 s.
        redM *= 1 - 15 * dt;
        hilightM *= 1 - 15 * dt;
    } else if (decreasing) {
        // While the value keeps falling the red fades more slowly, to 84 percent per frame at 0.02
        // s.
        redM *= 1 - 8 * dt;
        hilightM *= 1 - 8 * dt;
    } else {
        // The first frame of a fall flashes red. The flag keeps the following frames from
        // restarting the flash, until the value holds or rises again.
        hilightM = 1;
        redM = 1;
        decreasing = true;
    }
    // redM takes away green and blue, turning white into red, while hilightM is the opacity.
    if (highlightImage) highlightImage->SetColor({1, 1 - redM, 1 - redM, hilightM});
    // The extra zero stands in as the next segment of the fifth, which nothing covers.
    const float degrees[] = {GetFirstBarDegree(v),  GetSecondBarDegree(v), GetThirdBarDegree(v),
                             GetFourthBarDegree(v), GetFifthBarDegree(v),  0.0f};
    for (int k = 0; k < 5; ++k)
        if (bars[static_cast<std::size_t>(k)])
            bars[static_cast<std::size_t>(k)]->SetSize(degrees[k], degrees[k + 1]);
    const int segment = SegmentOf(v);
    // The fist follows the segment being filled: at 62 it stands at half the width, and past 87 it
    // goes back to the left end with the fourth segment.
    fist->SetAnchoredPosition(origin_ + Vector2{width * degrees[segment - 1], 0});
    lastVektalityValue = v;
}

// ---- the level icons ----

void MookAlertIcon::Appear() {
    // The indicator calls this every frame, so an icon already in must ignore it. One on its way
    // out is still active too, and has to finish leaving before it can come in anew.
    if (active) return;
    // Comes in right at its target instead of sliding there from an old place.
    x = targetX;
    appearDelay = 0.1f;
    scale = 0.6f;
    scaleI = 2;
    active = true;
    gameObject().SetActive(true);
    // The image stays unseen until Step has run the delay down.
    if (sprite) sprite->SetEnabled(false);
    disappearing = false;
    appearing = true;
}

void MookAlertIcon::Disappear() {
    if (disappearing || !active) return;
    // Leaving starts from a slightly enlarged icon that is already shrinking.
    scale = 1.25f;
    disappearing = true;
    appearing = false;
    scaleI = -1;
    // The icon may still be in its delay, with the image off; it is shown here so that its exit
    // can be seen.
    if (sprite) sprite->SetEnabled(true);
}

// Advances the icon by one frame. A leaving icon only shrinks, in place; any other slides toward
// its target and, while appearing, also runs its delay and its bounce.
void MookAlertIcon::Step(float dt, float unit) {
    if (!active) return;
    if (disappearing) {
        // The shrinking speeds up as it goes: a first step of 0.02 s takes the speed from -1 to
        // -1.3 and the scale from 1.25 to 1.224. At 0.5 the icon is switched off.
        scaleI += -12 * scale * dt;
        scale += scaleI * dt;
        if (scale <= 0.5f) {
            active = false;
            disappearing = false;
            gameObject().SetActive(false);
            return;
        }
        Apply(unit);
        return;
    }
    // Towards its place at 20 units a second, never past it.
    const float step = 20 * dt;
    if (std::abs(targetX - x) <= step)
        x = targetX;
    else
        x += targetX > x ? step : -step;
    if (appearing) {
        if (appearDelay > 0) {
            appearDelay -= dt;
            if (appearDelay <= 0 && sprite) sprite->SetEnabled(true);
            Apply(unit);
            return;
        }
        // A damped spring around scale 1. From 0.6 and speed 2, a first step of 0.02 s already
        // reaches about 1.02, so the icon overshoots and then swings back.
        scaleI += (1 - scale) * dt * 12;
        scale += dt * scaleI * 10;
        scaleI *= 1 - 6 * dt;
        // The bounce ends when the icon shrinks back to 1. The test on the speed matters, since
        // the scale also starts below 1, but growing.
        if (scale <= 1 && scaleI < 0) {
            appearing = false;
            scale = 1;
        }
    }
    Apply(unit);
}

void MookAlertIcon::Apply(float unit) {
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->SetAnchoredPosition({x * unit, 0});
        rt->SetSizeDelta({iconSize * unit * scale, iconSize * unit * scale});
    }
    // An overshoot past 1 stays fully opaque; below 1 the icon is as transparent as it is small.
    if (sprite) sprite->SetColor({1, 1, 1, std::clamp(scale, 0.0f, 1.0f)});
}

void MookAlertLevelIndicator::Start() {
    switch (GameModeController::GetGameMode()) {
        case GameMode::DeathMatch:
        case GameMode::VekDown:
        case GameMode::ExplosionRun:
        case GameMode::Race:
            // These modes do without the level icons; the flag makes Update return at once even if
            // the object is switched on again.
            switchedOff = true;
            gameObject().SetActive(false);
            break;
        default:
            break;
    }
}

void MookAlertLevelIndicator::Update() {
    if (switchedOff) return;
    // The row sits just above the meter.
    float unit = UnitOf(*this);
    if (auto* rt = GetComponent<RectTransform>()) {
        float h = 720.0f;
        if (auto* canvas = GetComponentInParent<engine::ui::Canvas>())
            h = canvas->Placement().canvasRect().height;
        // On a canvas 720 high this is 36 + 39.375, about 75 units up.
        rt->SetAnchoredPosition({0, h * 0.05f + 14 * unit});
    }
    const float dt = engine::Time::deltaTime();
    const bool show = Vektalitometer::ShouldShow();
    const int level = StatisticsController::GetVektalityLevel();
    for (int i = 0; i < kIcons; ++i) {
        MookAlertIcon* icon = icons[static_cast<std::size_t>(i)].get();
        if (!icon) continue;
        if (!show || GameModeController::IsLevelFinished() || i >= level) {
            // Called on every frame the icon should be away; Disappear ignores the repeats, and
            // Step below carries the exit through.
            icon->Disappear();
        } else {
            // Centres the row with 12 units between icons: level 3 gives -12, 0 and 12. At level 4
            // the first moves to -18, and Step slides it those 6 units in 0.3 s.
            icon->SetPosition((static_cast<float>(i) + (1.0f - static_cast<float>(level)) * 0.5f) *
                              12.0f);
            // Each level reached brings its icon in (an icon of a level that is
            // shown but never told to appear would stay away for good).
            icon->Appear();
        }
        icon->Step(dt, unit);
    }
}
