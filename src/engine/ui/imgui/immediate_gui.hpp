#pragma once
// The immediate-mode interface for the editor and debug windows: code calls the
// controls every frame, and each call both lays the control out and says what
// the player did with it. Dear ImGui does the work; this adapter keeps its
// types out of the game's headers and makes every call safe headless: with the
// recording renderer (or none) the frame is laid out and nothing is drawn.
//
// Rectangles here are screen pixels with the origin at the top-left corner and
// y down, as GUI code writes them. A frame opens when the engine's frame begins
// (or at the first call) and closes when the renderer draws it over the world
// and the canvases; controls used outside any area go into an area that covers
// the screen.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/pointer.hpp"

struct ImGuiContext;

namespace engine::ui {

class ImmediateGui final : public EngineService, public ScreenOverlay {
  public:
    // Above the canvases.
    static constexpr int kOverlayOrder = 100;

    // With a renderer that draws with GL (and a window's context current) the
    // interface draws; with any other renderer, or none, it only lays out.
    explicit ImmediateGui(Renderer* renderer = nullptr);
    ~ImmediateGui() override;
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    std::string_view ServiceName() const override { return "ImmediateGui"; }
    void OnBeginFrame() override;
    void OnEndFrame() override;
    void OnShutdown() override;
    void DrawOverlay(Renderer& renderer) override;

    // The pointer to follow; null: the engine's pointer service, else the
    // window's mouse when there is a window.
    void SetPointerSource(PointerSource* source) { pointer_ = source; }
    // Hands one window event (an SDL_Event) to the interface: keys and text for
    // text fields, the wheel for scroll views.
    void ProcessPlatformEvent(const void* sdlEvent);
    bool drawsWithGl() const { return gl_; }

    // ---- areas and layout groups ----
    // A fixed window at `screenRect`; with a title it has a title bar.
    void BeginArea(Rect screenRect, std::string_view title = {});
    void EndArea();
    // Controls side by side until the matching End.
    void BeginHorizontal();
    void EndHorizontal();
    // Controls one under another until the matching End (the default).
    void BeginVertical();
    void EndVertical();
    // A clipped view of `size` pixels scrolled by `scrollPosition`; returns the
    // scroll position after the player's scrolling, to pass in next frame.
    Vector2 BeginScrollView(Vector2 scrollPosition, Vector2 size);
    void EndScrollView();

    // ---- controls ----
    void Label(std::string_view text);
    // A label in its own colour.
    void Label(std::string_view text, Color color);
    // An empty gap of `pixels` (across in a horizontal group, down otherwise).
    void Space(float pixels);
    // How wide a label of this text is, in pixels.
    float TextWidth(std::string_view text);
    // The width left for controls in the innermost group, and the gap the
    // interface puts between two controls side by side.
    float AvailableWidth();
    float ControlSpacing();
    // True in the frame the button is clicked (released over it).
    bool Button(std::string_view text);
    // True in every frame the button is held down.
    bool RepeatButton(std::string_view text);
    // Returns the new value.
    bool Toggle(bool value, std::string_view text);
    float HorizontalSlider(float value, float min, float max);
    // Returns the edited text; maxLength < 0: no limit.
    std::string TextField(std::string_view text, int maxLength = -1);

    // The last control's rectangle (screen pixels, top-left origin).
    Rect lastControlRect() const { return lastRect_; }
    // What the last closed frame laid out.
    struct FrameInfo {
        int windows = 0;  // lists of drawing commands (areas, scroll views)
        int vertices = 0;
        bool drawn = false;  // whether GL drew it
    };
    const FrameInfo& lastFrame() const { return lastFrame_; }

  private:
    enum class Group { Area, ScreenArea, Horizontal, Vertical, ScrollView };
    struct Open {
        Group kind;
        bool first = true;
    };
    void Use() const;
    void EnsureFrame();
    void NewFrame();
    void FinishFrame(bool draw);
    void CloseOpenGroups();
    void NextControl();
    void Expect(Group kind, const char* what);
    void NoteControl();

    ImGuiContext* context_ = nullptr;
    Renderer* renderer_;
    PointerSource* pointer_ = nullptr;
    bool gl_ = false;
    bool sdl_ = false;
    bool frameOpen_ = false;
    bool shutDown_ = false;
    int nextId_ = 0;
    int areas_ = 0;
    std::vector<Open> open_;
    std::map<std::uint32_t, Vector2> scrollGiven_;  // per scroll view: what it returned
    Rect lastRect_;
    FrameInfo lastFrame_;
};

}  // namespace engine::ui
