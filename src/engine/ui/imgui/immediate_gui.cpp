/*
 * Wraps a private Dear ImGui context as an engine service whose controls are called anew each
 * frame. OnBeginFrame or the first control opens a frame, and DrawOverlay closes and draws it; if
 * that never happens, OnEndFrame or the next OnBeginFrame closes it undrawn. The stack of open
 * groups mirrors ImGui's own nesting, which lets mismatched End calls be reported and forgotten
 * ones be closed. Controls run between NextControl, which places them and gives them an id, and
 * NoteControl, which records their rectangle and drops the id.
 */
#include "engine/ui/imgui/immediate_gui.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <stdexcept>

#include "engine/render/gl_backend.hpp"

namespace engine::ui {

namespace {
// Indexed by the value of Group without a range check, so the names must follow that enum's order
// and a new kind needs an entry here.
const char* GroupName(int kind) {
    static const char* names[] = {"area", "screen area", "horizontal group", "vertical group",
                                  "scroll view"};
    return names[kind];
}
}  // namespace

ImmediateGui::ImmediateGui(Renderer* renderer) : renderer_(renderer) {
    // Whatever context was current is put back at the end, so creating this object does not
    // disturb other users of ImGui.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // windows are placed by code; nothing is saved
    io.LogFilename = nullptr;
    // Starting values; without a renderer this display size stays in force, while NewFrame sets
    // the time step again each frame.
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::StyleColorsDark();
    // The platform and drawing bindings are set up only for a GL backend. The two flags are
    // separate because either binding can be absent, and each is later used and shut down by its
    // own flag.
    if (renderer_ && dynamic_cast<GlBackend*>(&renderer_->backend())) {
        if (SDL_Window* window = SDL_GL_GetCurrentWindow())
            sdl_ = ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext());
        gl_ = ImGui_ImplOpenGL3_Init("#version 330 core");
        if (!gl_)
            Console::LogWarning("The debug interface cannot draw with this GL; it lays out only");
    }
    // Without GL the font atlas is only measured, never uploaded.
    if (!gl_) io.Fonts->Build();
    if (renderer_) renderer_->AddOverlay(*this, kOverlayOrder);
    ImGui::SetCurrentContext(previous);
}

ImmediateGui::~ImmediateGui() {
    OnShutdown();
}

// Runs once, whether the engine or the destructor calls it first. The order matters: the overlay
// is removed so the renderer no longer calls in, an open frame is ended, and the bindings are shut
// down while their context still exists.
void ImmediateGui::OnShutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (renderer_) renderer_->RemoveOverlay(*this);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    Use();
    if (frameOpen_) {
        // ImGui expects each begun window and group to be ended before the frame is.
        CloseOpenGroups();
        ImGui::EndFrame();
        frameOpen_ = false;
    }
    if (gl_) ImGui_ImplOpenGL3_Shutdown();
    if (sdl_) ImGui_ImplSDL2_Shutdown();
    ImGuiContext* mine = context_;
    context_ = nullptr;
    ImGui::DestroyContext(mine);
    // If this context was the current one, it is gone now and must not be made current again.
    ImGui::SetCurrentContext(previous == mine ? nullptr : previous);
}

// Makes calls after shutdown fail with an exception instead of reaching a destroyed context. The
// per-frame hooks test the context themselves and return quietly.
void ImmediateGui::Use() const {
    if (!context_) throw std::logic_error("The immediate-mode interface has been shut down");
    ImGui::SetCurrentContext(context_);
}

void ImmediateGui::ProcessPlatformEvent(const void* sdlEvent) {
    if (!sdl_ || !sdlEvent || !context_) return;
    Use();
    ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void ImmediateGui::OnBeginFrame() {
    if (!context_) return;
    if (frameOpen_) FinishFrame(false);  // nothing drew last frame's interface
    NewFrame();
}

void ImmediateGui::OnEndFrame() {
    // Without a renderer (or when it did not draw) the frame closes here.
    if (context_ && frameOpen_) FinishFrame(false);
}

// Lets a control be called before the engine's frame has begun.
void ImmediateGui::EnsureFrame() {
    Use();
    if (!frameOpen_) NewFrame();
}

void ImmediateGui::NewFrame() {
    Use();
    ImGuiIO& io = ImGui::GetIO();
    Engine* engine = Engine::CurrentOrNull();
    // The bindings go before ImGui::NewFrame, and the SDL one fills in size, time and mouse from
    // the window; the lines below then overwrite those with the engine's values.
    if (gl_) ImGui_ImplOpenGL3_NewFrame();
    if (sdl_) ImGui_ImplSDL2_NewFrame();
    if (renderer_)
        io.DisplaySize = ImVec2(static_cast<float>(std::max(1, renderer_->screenWidth())),
                                static_cast<float>(std::max(1, renderer_->screenHeight())));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // The game's clock, not the wall's, so repeats and blinking replay alike.
    const float dt = engine ? engine->time().unscaledDeltaTime : 0.0f;
    // ImGui needs a positive time step, so a zero one, or having no engine, counts as a sixtieth
    // of a second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    // A pointer set by the caller wins over the engine's. With neither, the mouse state read by
    // the SDL binding is left alone, or the pointer counts as absent when there is no such
    // binding.
    PointerSource* source = pointer_ ? pointer_ : (engine ? FindPointerSource(*engine) : nullptr);
    if (source || !sdl_) {
        const PointerState p = source ? source->Pointer() : PointerState{};
        if (p.present) {
            // The pointer's y runs up from the bottom while ImGui's runs down: 700 on a screen 720
            // high becomes 20.
            io.MousePos = ImVec2(p.position.x, io.DisplaySize.y - p.position.y);
            // Counting the press itself as well means a button already let go within the frame
            // still registers as down.
            io.MouseDown[0] = p.held || p.pressed;
        } else {
            // ImGui's convention for a mouse that is not available, so nothing is hovered.
            io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            io.MouseDown[0] = false;
        }
    }
    ImGui::NewFrame();
    frameOpen_ = true;
    // Restarting the counters gives the same sequence of calls the same ids each frame, which is
    // how ImGui recognises a control from one frame to the next.
    nextId_ = 0;
    areas_ = 0;
    open_.clear();
}

// Closes from the innermost group outwards, with the ImGui call that matches each kind. A screen
// area at the bottom is expected, since NextControl opens it and the caller has no End for it, so
// it raises no warning.
void ImmediateGui::CloseOpenGroups() {
    if (!open_.empty() && open_.front().kind != Group::ScreenArea)
        Console::LogWarning("The debug interface closed groups left open at the end of the frame");
    while (!open_.empty()) {
        switch (open_.back().kind) {
            case Group::Area:
            case Group::ScreenArea:
                ImGui::End();
                break;
            case Group::Horizontal:
            case Group::Vertical:
                ImGui::EndGroup();
                break;
            case Group::ScrollView:
                ImGui::EndChild();
                break;
        }
        open_.pop_back();
    }
}

// Rendering builds the draw lists even when nothing is to be drawn, so the window and vertex
// counts are available headless too.
void ImmediateGui::FinishFrame(bool draw) {
    Use();
    CloseOpenGroups();
    ImGui::Render();
    // Once this is cleared, OnEndFrame has nothing left to do for a frame that was already drawn.
    frameOpen_ = false;
    const ImDrawData* data = ImGui::GetDrawData();
    lastFrame_ = {};
    if (data) {
        lastFrame_.windows = data->CmdListsCount;
        lastFrame_.vertices = data->TotalVtxCount;
    }
    if (draw && gl_ && renderer_ && data) {
        // Points the backend at the screen, then GL draws the lists over it.
        renderer_->DrawScreenItems(DrawList{}, {});
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        lastFrame_.drawn = true;
    }
}

void ImmediateGui::DrawOverlay(Renderer&) {
    if (context_ && frameOpen_) FinishFrame(true);
}

// Throws before the caller ends or pops anything, so the stack here and ImGui's stay in step.
void ImmediateGui::Expect(Group kind, const char* what) {
    if (open_.empty() || open_.back().kind != kind)
        throw std::logic_error(
            std::string(what) + " without a matching Begin (the innermost open group is " +
            (open_.empty() ? std::string("none") : GroupName(static_cast<int>(open_.back().kind))) +
            ")");
}

void ImmediateGui::NextControl() {
    EnsureFrame();
    if (open_.empty()) {
        // Controls outside any area lie on the screen itself.
        const ImGuiIO& io = ImGui::GetIO();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("##screen", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        open_.push_back({Group::ScreenArea});
    }
    Open& top = open_.back();
    // The first control of a row starts it and each later one is pulled up beside the one before:
    // three buttons make two SameLine calls.
    if (top.kind == Group::Horizontal && !top.first) ImGui::SameLine();
    top.first = false;
    // The number keeps controls with equal text apart. It follows call order, so an extra control
    // early in a frame shifts the ids of those after it.
    ImGui::PushID(nextId_++);
}

// Must run while the control is still ImGui's last item, and balances the PushID in NextControl.
void ImmediateGui::NoteControl() {
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    lastRect_ = Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    ImGui::PopID();
}

void ImmediateGui::BeginArea(Rect r, std::string_view title) {
    EnsureFrame();
    // An area opened inside the screen area starts its own window.
    ImGui::SetNextWindowPos(ImVec2(r.x, r.y));
    ImGui::SetNextWindowSize(ImVec2(r.width, r.height));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
    if (title.empty()) flags |= ImGuiWindowFlags_NoTitleBar;
    // Titles name windows; two areas with one title stay apart by their order.
    std::string name = title.empty() ? std::string() : std::string(title);
    // ImGui hides what follows the two hash signs but uses it for identity, so two areas titled
    // Log become Log##area0 and Log##area1.
    name += "##area" + std::to_string(areas_++);
    // The result is ignored because ImGui wants a matching End even when the window is collapsed
    // or clipped.
    ImGui::Begin(name.c_str(), nullptr, flags);
    open_.push_back({Group::Area});
}

// Does not open a frame: with none open the group stack is empty, so Expect throws. The other End
// methods work the same way.
void ImmediateGui::EndArea() {
    Use();
    Expect(Group::Area, "EndArea");
    ImGui::End();
    open_.pop_back();
}

// The group takes a place in its parent like a single control, so a column inside a row lands
// beside its neighbour. Its id is dropped at once, since only the controls inside need one.
void ImmediateGui::BeginHorizontal() {
    NextControl();
    ImGui::PopID();
    ImGui::BeginGroup();
    open_.push_back({Group::Horizontal});
}

void ImmediateGui::EndHorizontal() {
    Use();
    Expect(Group::Horizontal, "EndHorizontal");
    ImGui::EndGroup();
    open_.pop_back();
}

void ImmediateGui::BeginVertical() {
    NextControl();
    ImGui::PopID();
    ImGui::BeginGroup();
    open_.push_back({Group::Vertical});
}

void ImmediateGui::EndVertical() {
    Use();
    Expect(Group::Vertical, "EndVertical");
    ImGui::EndGroup();
    open_.pop_back();
}

Vector2 ImmediateGui::BeginScrollView(Vector2 scroll, Vector2 size) {
    NextControl();
    const std::string id = "##scroll" + std::to_string(nextId_);
    ImGui::PopID();
    // Taken after the id is popped, and stable while the calls before it stay the same; the
    // remembered position from the last frame is found by it.
    const ImGuiID key = ImGui::GetID(id.c_str());
    ImGui::BeginChild(key, ImVec2(size.x, size.y), true, ImGuiWindowFlags_HorizontalScrollbar);
    open_.push_back({Group::ScrollView});
    // The caller's position wins when it is not what this view handed out.
    auto it = scrollGiven_.find(key);
    // Passing back what was returned lets the player's scrolling through: after (0, 40) was handed
    // out and the wheel moved to 60, the result is (0, 60). Other values move the view and come
    // back unchanged, even negative ones, which ImGui receives as zero.
    if (it == scrollGiven_.end() || it->second.x != scroll.x || it->second.y != scroll.y) {
        ImGui::SetScrollX(std::max(0.0f, scroll.x));
        ImGui::SetScrollY(std::max(0.0f, scroll.y));
        scrollGiven_[key] = scroll;
        return scroll;
    }
    const Vector2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
    scrollGiven_[key] = now;
    return now;
}

void ImmediateGui::EndScrollView() {
    Use();
    Expect(Group::ScrollView, "EndScrollView");
    ImGui::EndChild();
    open_.pop_back();
}

void ImmediateGui::Label(std::string_view text) {
    NextControl();
    // Passing both ends means the text needs no terminator, and percent signs are not read as a
    // format.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    NoteControl();
}

void ImmediateGui::Label(std::string_view text, Color color) {
    NextControl();
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    NoteControl();
}

// Counts as a control, so ImGui's usual spacing is added around the gap, and it becomes the last
// control's rectangle.
void ImmediateGui::Space(float pixels) {
    NextControl();
    const bool across = !open_.empty() && open_.back().kind == Group::Horizontal;
    ImGui::Dummy(across ? ImVec2(pixels, 0.0f) : ImVec2(0.0f, pixels));
    NoteControl();
}

// Measuring needs an open frame, because ImGui sets its current font there, but unlike a control
// it does not open the screen area.
float ImmediateGui::TextWidth(std::string_view text) {
    EnsureFrame();
    return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}

float ImmediateGui::AvailableWidth() {
    EnsureFrame();
    return ImGui::GetContentRegionAvail().x;
}

float ImmediateGui::ControlSpacing() {
    EnsureFrame();
    return ImGui::GetStyle().ItemSpacing.x;
}

bool ImmediateGui::Button(std::string_view text) {
    NextControl();
    // ImGui wants a terminated string, which a string view does not promise.
    const std::string label(text);
    const bool clicked = ImGui::Button(label.c_str());
    NoteControl();
    return clicked;
}

bool ImmediateGui::RepeatButton(std::string_view text) {
    NextControl();
    const std::string label(text);
    ImGui::Button(label.c_str());
    // Active means pressed and still held, and refers to the last item, so it has to be asked
    // right after the button.
    const bool held = ImGui::IsItemActive();
    NoteControl();
    return held;
}

bool ImmediateGui::Toggle(bool value, std::string_view text) {
    NextControl();
    const std::string label(text);
    ImGui::Checkbox(label.c_str(), &value);
    NoteControl();
    return value;
}

float ImmediateGui::HorizontalSlider(float value, float min, float max) {
    NextControl();
    // The fixed hidden label is shared by all sliders; the id pushed by NextControl tells them
    // apart.
    ImGui::SliderFloat("##slider", &value, min, max);
    NoteControl();
    return value;
}

std::string ImmediateGui::TextField(std::string_view text, int maxLength) {
    NextControl();
    std::string value(text);
    if (maxLength >= 0) {
        // One extra byte holds the terminator. The limit counts bytes and also cuts the incoming
        // text: with a limit of 4, "hello" is shown as "hell".
        std::vector<char> buffer(static_cast<std::size_t>(maxLength) + 1, '\0');
        std::copy_n(value.begin(), std::min(value.size(), static_cast<std::size_t>(maxLength)),
                    buffer.begin());
        ImGui::InputText("##text", buffer.data(), buffer.size());
        value = buffer.data();
    } else {
        // This overload grows the string as the player types, so no limit applies.
        ImGui::InputText("##text", &value);
    }
    NoteControl();
    return value;
}

}  // namespace engine::ui
