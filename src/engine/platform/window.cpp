#include "engine/platform/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::Window(WindowSettings settings)
    : impl_(std::make_unique<Impl>()), settings_(std::move(settings)) {
    // Without a display SDL would try its video drivers one by one, and some of
    // them print to the console on the way.
    if (!DisplayAvailable() && !std::getenv("SDL_VIDEODRIVER"))
        throw std::runtime_error("Cannot open a window: there is no display (DISPLAY is not set)");
    // Mesa's drivers, which read this when the video system starts, then carry
    // out GL calls on a thread of their own: vertex processing and triangle
    // set-up, most of a frame's drawing cost on the calling thread under a
    // software renderer, leave the game's main thread. A value the user set is
    // kept; other drivers ignore it.
    setenv("mesa_glthread", "true", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    impl_->window =
        SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings_.width, settings_.height, flags);
    if (!impl_->window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot open a window: " + why);
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot make an OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SetVSync(settings_.vsync);
}

Window::~Window() {
    OnShutdown();
}

void Window::OnShutdown() {
    if (!impl_ || !impl_->window) return;
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    impl_->context = nullptr;
    impl_->window = nullptr;
    // The video system stays up until the process ends: quitting it unloads the
    // GL driver and X libraries, whose own never-freed allocations would then be
    // reported as leaks of unknown code instead of being matched to their library.
}

void Window::OnBeginFrame() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (hook_) hook_(&ev);
        if (ev.type == SDL_QUIT ||
            (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE)) {
            if (Engine* e = Engine::CurrentOrNull()) e->Quit();
        }
    }
}

int Window::width() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void Window::SetFullScreen(bool on) {
    SetResolution(settings_.width, settings_.height, on);
}

void Window::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("A resolution needs a positive size");
    settings_.width = width;
    settings_.height = height;
    settings_.fullScreen = fullScreen;
    if (!impl_->window) return;
    if (fullScreen) {
        SDL_DisplayMode want{};
        want.w = width;
        want.h = height;
        SDL_DisplayMode got{};
        int display = SDL_GetWindowDisplayIndex(impl_->window);
        if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &got))
            SDL_SetWindowDisplayMode(impl_->window, &got);
        SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN);
    } else {
        SDL_SetWindowFullscreen(impl_->window, 0);
        SDL_SetWindowSize(impl_->window, width, height);
    }
}

void Window::SetVSync(bool on) {
    settings_.vsync = on;
    if (impl_->window) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

std::vector<DisplayMode> Window::resolutions() const {
    std::vector<DisplayMode> out;
    int display = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window) : 0;
    if (display < 0) display = 0;
    int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        DisplayMode d{m.w, m.h, m.refresh_rate};
        if (std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    }
    std::stable_sort(out.begin(), out.end(), [](const DisplayMode& a, const DisplayMode& b) {
        if (a.width != b.width) return a.width > b.width;
        if (a.height != b.height) return a.height > b.height;
        return a.refreshRate > b.refreshRate;
    });
    return out;
}

DisplayMode Window::currentResolution() const {
    SDL_DisplayMode m{};
    int display = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &m) != 0) return {};
    return {m.w, m.h, m.refresh_rate};
}

double Window::framePeriod() const {
    const int rate = currentResolution().refreshRate;
    return 1.0 / (rate > 0 ? rate : 60);
}

void Window::SwapBuffers() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void Window::WaitForEvent(double seconds) {
    const int ms = static_cast<int>(seconds * 1000.0);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void Window::SetCursorVisible(bool on) {
    if (on == cursorVisible_) return;
    cursorVisible_ = on;
    SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
