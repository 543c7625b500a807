#pragma once
// The level-over screen's row of the fallen: a small figure for every unit that
// died in the level, drawn one after another in a centred grid, each dying on
// the panel a moment after it appears and shaking the row as it does.

#include <vector>

#include "engine/engine.hpp"
#include "units/unit_world.hpp"

namespace engine {
class Renderer;
class Texture;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// How strongly the row shakes; dying figures raise it, the row's own shake
// lowers it.
struct ShakeM {
    float m = 0.0f;
};

class DeathTally {
  public:
    enum class Figure { None, Soldier, Dog, Hero };
    // The figure a death shows: enemies of the listed kinds, dogs, heroes; the
    // other kinds (grenadiers, vehicles) none.
    static Figure FigureOf(const DeathObject& death);
    // Where figure i of n sits, in world units from the row's middle.
    static engine::Vector2 Offset(int i, int n);
    // Seconds between figures: 1.5/n + 0.7/sqrt(n).
    static float Interval(int n);

    // Builds under `holder` (a canvas element) with the game's soldier, dog and
    // hero figures, or without figures when the sheets cannot be read.
    void BuildWithGameSheets(engine::ui::RectTransform& holder, engine::Renderer& renderer);
    // Builds under `holder` (a canvas element) when there is a sheet to draw.
    void Build(engine::ui::RectTransform* holder, engine::Texture* enemies, engine::Texture* heroes,
               engine::Vector2 soldierCell, engine::Vector2 dogCell, engine::Vector2 heroCell);
    // Starts the tally of `deaths`.
    void Start(std::vector<DeathObject> deaths);
    // One figure of `death` at `at` (canvas units from the holder), falling
    // `countdown` seconds later, outside the tally's own row; `Step` lets it fall.
    void AddAt(const DeathObject& death, engine::Vector2 at, float countdown);
    // One frame of unscaled time `dt`; `hurry` puts every figure out at once.
    void Step(float dt, bool hurry);
    bool Finished() const { return started_ && index_ >= static_cast<int>(deaths_.size()); }
    int FiguresShown() const { return index_; }
    int FiguresDead() const;
    const ShakeM& shake() const { return shake_; }

  private:
    void Add(int i);
    void AddFigure(const DeathObject& death, engine::Vector2 at, float countdown);
    struct Shown {
        engine::Ref<engine::ui::Image> image;
        float countdown = 0.2f;
        bool dead = false;
        DeathType type = DeathType::Unassigned;
    };
    std::vector<DeathObject> deaths_;
    std::vector<Shown> shown_;
    int index_ = 0;
    float counter_ = 0.0f, interval_ = 0.0f;
    bool started_ = false;
    ShakeM shake_;
    // The row's shake: its rest place, phases and rates.
    engine::Vector2 rest_{0, 0};
    float phaseX_ = 0.0f, phaseY_ = 1.0f, rateX_ = 0.0f, rateY_ = 0.0f;
    engine::Ref<engine::ui::RectTransform> holder_;
    engine::Texture *enemies_ = nullptr, *heroes_ = nullptr;
    engine::Vector2 soldierCell_{0, 0}, dogCell_{0, 0}, heroCell_{0, 0};
};
