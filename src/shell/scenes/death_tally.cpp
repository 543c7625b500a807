/*
 * Plays out a level's deaths as figures that appear on a timer, fall after a countdown and shake
 * their holder. Build stores the holder and sheets, Start loads the deaths, and Step, run once a
 * frame, adds the figures that are due, fells those whose time is up and moves the holder. AddAt
 * puts figures into the same shown_ list, so they fall and shake alike, but deaths_ and index_
 * track only the tally's own.
 */
#include "scenes/death_tally.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "enemies/mook_type.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"

namespace {
// Canvas units of one world unit on the panel, and a figure's size.
constexpr float kScale = 3.0f;
constexpr float kFigure = 16.0f * kScale;

float Draw(float times) {
    return NonDeterministicRandom::value() * times;
}
}  // namespace

DeathTally::Figure DeathTally::FigureOf(const DeathObject& death) {
    if (death.IsHero()) return Figure::Hero;
    switch (death.mookType) {
        case MookType::Dog:
        case MookType::HellDog:
            return Figure::Dog;
        case MookType::Grenadier:
        case MookType::Vehicle:
        case MookType::None:
            return Figure::None;
        default: {
            // The soldiers' kinds run from the rifle soldier's to the armoured
            // guy's; kind 3 has no figure.
            const auto kind = static_cast<std::int32_t>(death.mookType);
            // Compares the enum's stored numbers, so reordering MookType changes which kinds get a
            // figure.
            return kind >= static_cast<std::int32_t>(MookType::Trooper) &&
                           kind <= static_cast<std::int32_t>(MookType::ArmouredGuy) && kind != 3
                       ? Figure::Soldier
                       : Figure::None;
        }
    }
}

engine::Vector2 DeathTally::Offset(int i, int n) {
    const int perRow = n / 6 + 40;
    const int rows = n / perRow;
    const int cols = std::min(perRow, n);
    const float colStep = std::min(190.0f / static_cast<float>(cols), 16.0f);
    const float rowStep = rows >= 1 ? 50.0f / (static_cast<float>(rows) + 1.0f + 0.85f) : 0.0f;
    const float top = rows >= 1 ? static_cast<float>(rows) * 0.5f * rowStep + 10.0f : 10.0f;
    const int row = i / perRow, col = i % perRow;
    return {static_cast<float>(col) * colStep - colStep * static_cast<float>(cols - 1) * 0.5f,
            top - static_cast<float>(row) * rowStep};
}

// The wait shrinks as n grows: 0.725 s for 4 deaths, 0.085 s for 100. Step divides by it only
// while deaths are left, so the zero for an empty tally does no harm.
float DeathTally::Interval(int n) {
    return n > 0 ? 1.5f / static_cast<float>(n) + 0.7f / std::sqrt(static_cast<float>(n)) : 0.0f;
}

void DeathTally::BuildWithGameSheets(engine::ui::RectTransform& holder,
                                     engine::Renderer& renderer) {
    try {
        const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
        const engine::SheetInfo& enemies = index.Sheet("enemies");
        const engine::SheetInfo& heroes = index.Sheet("heroes");
        auto cell = [](const engine::SheetInfo& s, const char* name) {
            const engine::SheetCell* c = s.FindCell(name);
            return c ? c->lowerLeftPixel : engine::Vector2{0, 0};
        };
        Build(&holder, &renderer.LoadTexture(index.SheetPath(enemies)),
              &renderer.LoadTexture(index.SheetPath(heroes)), cell(enemies, "soldier_idle"),
              cell(enemies, "dog_run"), cell(heroes, "hero_blue_idle"));
    } catch (const std::exception& e) {
        // A build without sheets keeps the timing, the falls and the shake running.
        engine::Console::LogWarning(std::string("The tally draws no figures: ") + e.what());
        Build(&holder, nullptr, nullptr, {}, {}, {});
    }
}

void DeathTally::Build(engine::ui::RectTransform* holder, engine::Texture* enemies,
                       engine::Texture* heroes, engine::Vector2 soldierCell,
                       engine::Vector2 dogCell, engine::Vector2 heroCell) {
    holder_ = holder;
    if (holder) rest_ = holder->anchoredPosition();
    enemies_ = enemies;
    heroes_ = heroes;
    soldierCell_ = soldierCell;
    dogCell_ = dogCell;
    heroCell_ = heroCell;
}

void DeathTally::Start(std::vector<DeathObject> deaths) {
    deaths_ = std::move(deaths);
    // Marked as gibbed whatever killed them, so Step gives them the 0.8 shake and AddFigure adds
    // no suicide delay.
    for (DeathObject& d : deaths_)
        if (d.mookType == MookType::Melter || d.mookType == MookType::HellBoomer)
            d.deathType = DeathType::Gibbed;
    started_ = true;
    index_ = 0;
    interval_ = Interval(static_cast<int>(deaths_.size()));
    counter_ = interval_;  // the first comes at once
    // Step places the holder relative to this spot, so it is read anew in case the holder moved
    // since Build.
    if (holder_) rest_ = holder_->anchoredPosition();
    rateX_ = Draw(64) + 52;
    rateY_ = Draw(64) + 30;
}

// Counts AddAt's figures and deaths without a figure too, so it can exceed FiguresShown.
int DeathTally::FiguresDead() const {
    return static_cast<int>(
        std::count_if(shown_.begin(), shown_.end(), [](const Shown& s) { return s.dead; }));
}

void DeathTally::Add(int i) {
    const DeathObject& death = deaths_[static_cast<std::size_t>(i)];
    AddFigure(death, Offset(i, static_cast<int>(deaths_.size())) * kScale, 0.2f);
}

void DeathTally::AddAt(const DeathObject& death, engine::Vector2 at, float countdown) {
    AddFigure(death, at, countdown);
}

void DeathTally::AddFigure(const DeathObject& death, engine::Vector2 at, float countdown) {
    Shown s;
    s.countdown = countdown;
    s.type = death.deathType;
    // A suicide soldier's blast takes longer.
    if (s.type == DeathType::Suicide) s.countdown += 0.5f;
    const Figure kind = FigureOf(death);
    if (kind == Figure::None) {
        // Nothing to draw: the entry counts as dead at once and never shakes the row. In the tally
        // its grid place stays empty, because positions follow the index.
        s.dead = true;
        shown_.push_back(s);
        return;
    }
    if (holder_) {
        auto& rt = engine::ui::CreateElement(holder_->gameObject(),
                                             "Fallen " + std::to_string(shown_.size()));
        rt.Set({0.5f, 0.5f}, {0.5f, 0.0f}, at, {kFigure, kFigure});
        auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
        img.SetRaycastTarget(false);
        engine::Texture* sheet = kind == Figure::Hero ? heroes_ : enemies_;
        const engine::Vector2 cell = kind == Figure::Hero  ? heroCell_
                                     : kind == Figure::Dog ? dogCell_
                                                           : soldierCell_;
        if (sheet) img.SetSprite(sheet, cell, {16, 16});
        s.image = &img;
    }
    shown_.push_back(s);
}

void DeathTally::Step(float dt, bool hurry) {
    if (!started_ && shown_.empty()) return;
    const int n = static_cast<int>(deaths_.size());
    if (started_ && index_ < n) {
        counter_ += dt;
        // With interval_ 0.725 and counter_ 0.745, one figure is due and 0.02 carries over; a long
        // frame can bring out several.
        int k = hurry ? n - index_ : static_cast<int>(counter_ / interval_);
        k = std::min(k, n - index_);
        counter_ -= static_cast<float>(k) * interval_;
        // Hurrying only brings the figures out; each still waits for its own countdown.
        if (hurry) counter_ = 0.0f;
        for (int j = 0; j < k; ++j) Add(index_++);
    }
    // Each figure falls when its time is up and shakes the row.
    for (Shown& s : shown_) {
        if (s.dead) continue;
        s.countdown -= dt;
        if (s.countdown > 0.0f) continue;
        s.dead = true;
        // Shakes add up when several figures fall in one frame; the clamp below caps the sum at 2.
        shake_.m += s.type == DeathType::Explode || s.type == DeathType::Gibbed ? 0.8f
                    : s.type == DeathType::Fire                                 ? 0.5f
                                                                                : 0.3f;
        if (auto* img = s.image.get()) {
            img->SetColor({0.55f, 0.12f, 0.1f, 1});
            auto* rt = img->GetComponent<engine::ui::RectTransform>();
            rt->SetSizeDelta({rt->sizeDelta().x, kFigure * 0.4f});  // lying down
        }
    }
    // The row's shake.
    const float t = std::clamp(dt, 0.0f, 0.0334f);
    // t is capped at 0.0334 s, which keeps the damping factor below at 0.73 or more even after a
    // stall. While the row shakes, new rates are drawn every frame; once m is zero they die away.
    if (shake_.m > 0.0f) {
        rateX_ = Draw(64) + 52;
        rateY_ = Draw(64) + 30;
    }
    phaseX_ += rateX_ * t;
    phaseY_ += rateY_ * t;
    rateX_ *= 1.0f - 8.0f * t;
    rateY_ *= 1.0f - 8.0f * t;
    // Falls by 1.6 a second, so a shake of 0.8 lasts about half a second; at zero the holder is
    // back exactly at rest_.
    if (shake_.m > 0.0f) shake_.m = std::clamp(shake_.m - 1.6f * t, 0.0f, 2.0f);
    if (auto* h = holder_.get())
        h->SetAnchoredPosition(rest_ + engine::Vector2{std::sin(phaseX_) * shake_.m * 4.0f,
                                                       std::sin(phaseY_) * shake_.m * 2.0f} *
                                           kScale);
}
