#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, its display
// modes, full screen and vsync, and the platform event pump. As a service it
// pumps events when a frame begins; closing the window asks the engine to quit.
// No SDL type appears here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

struct WindowSettings {
    std::string title = "Kavox";
    int width = 960;
    int height = 540;
    bool fullScreen = false;
    bool vsync = true;
    bool hidden = false;  // for tests and benchmarks: a context without a visible window
};

// Whether a display is there to open windows on (X11 or Wayland).
bool DisplayAvailable();

class Window final : public EngineService {
  public:
    // Raises std::runtime_error with SDL's reason when no window or context can be made.
    explicit Window(WindowSettings settings = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::string_view ServiceName() const override { return "Window"; }
    void OnBeginFrame() override;
    void OnShutdown() override;

    // The drawable size in pixels.
    int width() const;
    int height() const;
    bool fullScreen() const { return settings_.fullScreen; }
    void SetFullScreen(bool on);
    // Window size, or the display mode used in full screen.
    void SetResolution(int width, int height, bool fullScreen);
    bool vsync() const { return settings_.vsync; }
    void SetVSync(bool on);
    // The display's modes, largest first, without repeats.
    std::vector<DisplayMode> resolutions() const;
    DisplayMode currentResolution() const;
    // Seconds between two pictures of the display the window is on: one over its
    // refresh rate, 1/60 where the display does not say.
    double framePeriod() const;

    // Shows what was drawn.
    void SwapBuffers();
    // Waits until an event (a key, the pointer, a pad, the window) arrives or
    // `seconds` pass, leaving the event for the next frame to read.
    void WaitForEvent(double seconds);
    // The system's mouse cursor over the window.
    void SetCursorVisible(bool on);
    bool cursorVisible() const { return cursorVisible_; }
    // Every event the pump sees, for the input service to come.
    using EventHook = std::function<void(const void* sdlEvent)>;
    void SetEventHook(EventHook hook) { hook_ = std::move(hook); }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    WindowSettings settings_;
    EventHook hook_;
    bool cursorVisible_ = true;
};

}  // namespace engine
