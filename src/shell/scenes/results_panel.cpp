/*
 * Lays a centred canvas with a title and a fixed number of text lines over the scene, and turns
 * held fire buttons into single presses. Build makes the widgets and leaves them hidden. The
 * setters then write each text twice: into `shown`, which needs no renderer, and into the widget
 * if there is one. The press check stands apart from the panel and keeps its own memory of the
 * buttons.
 */
#include "scenes/results_panel.hpp"

#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "players/input_reader.hpp"

void ResultsPanel::Build(engine::GameObject& owner, int lineCount) {
    // Sized before the early returns below, so the texts are recorded even where nothing can be
    // drawn. Slot 0 is the title and line i sits in slot i + 1.
    shown.assign(static_cast<std::size_t>(lineCount) + 1, "");
    engine::Engine& e = owner.engine();
    if (!e.FindService<engine::Renderer>()) return;
    std::shared_ptr<engine::Font> font, big;
    try {
        font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 36);
        big = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 72);
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("The results panel draws no text: ") + ex.what());
        return;
    }
    auto& c = owner.AddComponent<engine::ui::Canvas>();
    c.SetSortingOrder(500);
    canvas = &c;
    auto& back = engine::ui::CreateElement(owner, "Backing");
    back.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 140.0f + 60.0f * lineCount});
    auto& image = back.gameObject().AddComponent<engine::ui::Image>();
    image.SetColor({0.05f, 0.05f, 0.08f, 0.8f});
    image.SetRaycastTarget(false);
    backing = &image;
    auto label = [&](const std::string& name, float y, std::shared_ptr<engine::Font> f) {
        auto& rt = engine::ui::CreateElement(owner, name);
        rt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {880, 70});
        auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
        text.SetFont(std::move(f));
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        text.SetShadow(true);
        return engine::Ref<engine::ui::Text>(text);
    };
    // With 4 lines the title rests at 140 and the lines at 60, 4, -52 and -108, inside a backing
    // 380 high.
    const float top = 30.0f * lineCount + 20.0f;
    title = label("Title", top, big);
    for (int i = 0; i < lineCount; ++i)
        lines.push_back(label("Line " + std::to_string(i + 1), top - 80.0f - 56.0f * i, font));
    SetVisible(false);
}

void ResultsPanel::SetVisible(bool visible) {
    if (auto* c = canvas.get()) c->SetEnabled(visible);
}

void ResultsPanel::SetTitle(const std::string& text) {
    if (!shown.empty()) shown[0] = text;
    if (auto* t = title.get()) t->SetText(text);
}

void ResultsPanel::SetLine(int index, const std::string& text) {
    if (index + 1 < static_cast<int>(shown.size()))
        shown[static_cast<std::size_t>(index) + 1] = text;
    if (index >= 0 && index < static_cast<int>(lines.size()))
        if (auto* t = lines[static_cast<std::size_t>(index)].get()) t->SetText(text);
}

bool FirePresses::PressedThisFrame() {
    bool pressed = false;
    // Goes through the whole array even after a press is found, since a stale entry would later
    // report a held button as new. The check uses up the press: asked again with the same input,
    // it answers false.
    for (std::size_t c = 0; c < wasDown_.size(); ++c) {
        const bool down = InputReader::GetInput(static_cast<int>(c)).fire;
        pressed = pressed || (down && !wasDown_[c]);
        wasDown_[c] = down;
    }
    return pressed;
}
