#pragma once
// The text panel the results screens draw on: a canvas over the level with a
// dark backing and lines of text, made only where the game draws.

#include <array>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

// Whether fire went down this frame on any local device (the keyboard and the
// first four pads): the results screens' confirm.
class FirePresses {
  public:
    bool PressedThisFrame();

  private:
    std::array<bool, 5> wasDown_{};
};

struct ResultsPanel {
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Image> backing;
    engine::Ref<engine::ui::Text> title;
    std::vector<engine::Ref<engine::ui::Text>> lines;

    // `lineCount` lines under the title; nothing without a renderer or a font.
    void Build(engine::GameObject& owner, int lineCount);
    void SetVisible(bool visible);
    void SetTitle(const std::string& text);
    void SetLine(int index, const std::string& text);
    // What the panel shows, line by line (the title first), for logs and tests.
    std::vector<std::string> shown;
};
