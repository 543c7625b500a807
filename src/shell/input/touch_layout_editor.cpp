/*
 * Lets the player drag, resize and restyle the touch controls on a canvas laid over the live
 * overlay. Open builds the editor, collects handles to the overlay's real elements and locks its
 * input, so fingers move controls instead of pressing them. Update boils touches or the mouse down
 * to one pointer, which Press, Hold and EndInteractions turn into a button action or a drag.
 * Changes go into TouchSettings, and most actions then rebuild the overlay. A rebuild replaces the
 * elements, so the handles have to be collected again each time.
 */
#include "input/touch_layout_editor.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input/input_system.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "input/touch_settings.hpp"
#include "menus/menu.hpp"

KAVOX_REGISTER(TouchLayoutEditor) {}

namespace {
engine::EngineLocal<engine::Ref<TouchLayoutEditor>> g_instance;

// The action is the string RunAction compares with; key and label are the text key and its English
// wording. A new button needs a branch in RunAction, or pressing it does nothing.
struct ButtonDef {
    int row, column;
    const char* action;
    const char* key;
    const char* label;
    bool done;
};
constexpr ButtonDef kButtons[] = {
    {1, 0, "size_down", "TOUCH_EDIT_SIZE_DOWN", "SIZE -", false},
    {1, 1, "size_up", "TOUCH_EDIT_SIZE_UP", "SIZE +", false},
    {1, 2, "opacity_down", "TOUCH_EDIT_OPACITY_DOWN", "OPACITY -", false},
    {1, 3, "opacity_up", "TOUCH_EDIT_OPACITY_UP", "OPACITY +", false},
    {2, 0, "style", "TOUCH_EDIT_STYLE_GAME", "STYLE: GAME", false},
    {2, 1, "type", "TOUCH_EDIT_PAD_JOYSTICK", "PAD: JOYSTICK", false},
    {2, 2, "reset", "TOUCH_EDIT_RESET", "RESET", false},
    {2, 3, "done", "TOUCH_EDIT_DONE", "DONE", true},
};
// The editor's words in the player's language.
std::string Said(const char* key, const char* english) {
    return WorldTexts::Text(key, english);
}

// An element placed from the top centre of its parent, its pivot at its own
// top centre, y negative downward.
engine::ui::RectTransform& TopElement(engine::GameObject& parent, const std::string& name,
                                      engine::Vector2 position, engine::Vector2 size) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set({0.5f, 1.0f}, {0.5f, 1.0f}, position, size);
    TouchControls::TagSafe(rt.gameObject());
    return rt;
}

engine::ui::Text& TextIn(engine::GameObject& parent, engine::Vector2 position, engine::Vector2 size,
                         float fontSize, engine::Color colour) {
    auto& rt = TopElement(parent, "Text", position, size);
    auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
    text.SetFont(Menu::MenuFont());
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetSupportRichText(false);
    text.SetRaycastTarget(false);
    text.SetShadow(true);
    text.SetShadowColor({0, 0, 0, 0.9f});
    text.SetShadowDistance({1.5f, -1.5f});
    return text;
}

bool Contains(const engine::ui::RectTransform& rt, engine::Vector2 screen) {
    return rt.ContainsScreenPoint(screen);
}

std::string Whole(float v) {
    // Rounds to the nearest whole number, so a size of 183.6 reads as 184.
    return std::to_string(static_cast<long>(std::lround(v)));
}
}  // namespace

TouchLayoutEditor* TouchLayoutEditor::Instance() {
    return g_instance.get().get();
}

// The first column must match the layout keys of the overlay's controls. A name not listed is
// shown in capitals, untranslated.
std::string TouchLayoutEditor::DisplayName(const std::string& key) {
    static const struct {
        const char *control, *key, *name;
    } kNames[] = {
        {"Move", "TOUCH_CONTROL_JOYSTICK", "JOYSTICK"},
        {"Fire", "MENU_KEY_FIRE", "FIRE"},
        {"Jump", "MENU_KEY_JUMP", "JUMP"},
        {"Special", "MENU_KEY_SPECIAL", "SPECIAL"},
        {"Melee", "MENU_KEY_MELEE", "MELEE"},
        {"Flex", "MENU_KEY_GESTURE", "FLEX"},
        {"Dash", "MENU_KEY_DASH", "DASH"},
        {"Menu", "TOUCH_CONTROL_MENU", "MENU"},
        {"dpad_up", "TOUCH_CONTROL_DPAD_UP", "D-PAD UP"},
        {"dpad_down", "TOUCH_CONTROL_DPAD_DOWN", "D-PAD DOWN"},
        {"dpad_left", "TOUCH_CONTROL_DPAD_LEFT", "D-PAD LEFT"},
        {"dpad_right", "TOUCH_CONTROL_DPAD_RIGHT", "D-PAD RIGHT"},
    };
    for (const auto& n : kNames)
        if (key == n.control) return Said(n.key, n.name);
    std::string upper = key;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

void TouchLayoutEditor::Open(engine::Engine& e, Menu* parent) {
    if (Instance()) return;
    // Comes first because CollectHandles returns nothing without an overlay.
    TouchControls::EnsureExists(e);
    auto& go = e.CreateObject("TouchLayoutEditor");
    TouchControls::TagSafe(go);
    e.DontDestroyOnLoad(go);
    auto& editor = go.AddComponent<TouchLayoutEditor>();
    g_instance.get() = &editor;
    editor.parentMenu = parent;
    // Build makes the labels and status text that SetLabels fills, and the handles must be there
    // before ColourSelection can tint them.
    editor.Build();
    editor.handles = TouchControls::CollectHandles();
    editor.SetLabels();
    editor.ColourSelection();
    TouchControls::InputLocked = true;
}

void TouchLayoutEditor::Build() {
    auto& canvasGo = gameObject().CreateChild("TouchLayoutEditorCanvas");
    TouchControls::TagSafe(canvasGo);
    auto& c = canvasGo.AddComponent<engine::ui::Canvas>();
    // Above the overlay's 30000, so the editor's buttons are drawn over the controls.
    c.SetSortingOrder(31000);
    // Drags are measured in this canvas's units but applied to elements of the overlay's canvas.
    // Both must scale alike, or a control would drift away from the finger.
    c.SetReferenceResolution({CanvasWidth, CanvasHeight});
    c.SetMatchWidthOrHeight(0.5f);
    canvas = &c;
    // The layer's element, the whole screen: the editor's coordinates are
    // canvas units from its centre.
    auto& layer = engine::ui::CreateElement(canvasGo, "Layer");
    layer.Stretch();
    TouchControls::TagSafe(layer.gameObject());
    canvasRect = &layer;
    auto& layerGo = layer.gameObject();
    // Catches every pointer, so nothing beneath the editor reacts.
    auto& blocker = engine::ui::CreateElement(layerGo, "Blocker");
    blocker.Stretch();
    TouchControls::TagSafe(blocker.gameObject());
    blocker.gameObject().AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.01f});
    auto& panel = TopElement(layerGo, "Panel", {0, -6}, {PanelWidth, PanelHeight});
    auto& panelImage = panel.gameObject().AddComponent<engine::ui::Image>();
    panelImage.SetColor(PanelColor);
    panelImage.SetRaycastTarget(false);
    statusText = &TextIn(panel.gameObject(), {0, -6}, {648, 24}, 18, {1, 1, 1, 0.95f});
    hintText = &TextIn(panel.gameObject(), {0, -152}, {648, 22}, 14, {1, 1, 1, 0.6f});
    hintText->SetText(Said("TOUCH_EDIT_HINT", kHint));
    for (const ButtonDef& b : kButtons) {
        const std::string name =
            std::string(b.row == 1 ? "Row1_" : "Row2_") + std::to_string(b.column);
        // Centres four columns on the screen: -246, -82, 82 and 246.
        const float x = static_cast<float>(b.column) * 164.0f - 246.0f;
        const float y = b.row == 1 ? -36.0f : -96.0f;
        auto& rt = TopElement(layerGo, name, {x, y}, {ButtonWidth, ButtonHeight});
        Widget w;
        w.rect = &rt;
        w.action = b.action;
        w.normalColor = b.done ? DoneColor : ButtonColor;
        w.pressedColor = b.done ? DonePressedColor : ButtonPressedColor;
        auto& image = rt.gameObject().AddComponent<engine::ui::Image>();
        image.SetColor(w.normalColor);
        // Presses are found by Contains in Press, not by the canvas's raycasts.
        image.SetRaycastTarget(false);
        w.image = &image;
        w.label = &TextIn(rt.gameObject(), {0, 0}, {ButtonWidth, ButtonHeight}, 19,
                          engine::Color::white());
        w.label->SetText(Said(b.key, b.label));
        widgets.push_back(std::move(w));
    }
}

// The pointer leads into the widgets vector and holds only until that vector changes. It is null
// when no button has the action.
const TouchLayoutEditor::Widget* TouchLayoutEditor::FindWidget(const std::string& action) const {
    for (const Widget& w : widgets)
        if (w.action == action) return &w;
    return nullptr;
}

// Only the style and pad type buttons have wording that depends on the settings; the others keep
// the text Build gave them.
void TouchLayoutEditor::SetLabels() {
    const TouchSettings::Data& d = TouchSettings::Get();
    for (Widget& w : widgets) {
        if (!w.label) continue;
        if (w.action == "style")
            w.label->SetText(d.style != 0 ? Said("TOUCH_EDIT_STYLE_PLAIN", "STYLE: PLAIN")
                                          : Said("TOUCH_EDIT_STYLE_GAME", "STYLE: GAME"));
        if (w.action == "type")
            w.label->SetText(d.mode == TouchSettings::ModeDpad
                                 ? Said("TOUCH_EDIT_PAD_DPAD", "PAD: D-PAD")
                                 : Said("TOUCH_EDIT_PAD_JOYSTICK", "PAD: JOYSTICK"));
    }
    UpdateStatus();
}

void TouchLayoutEditor::UpdateStatus() {
    if (!statusText) return;
    if (selectedName.empty()) {
        statusText->SetText(Said("TOUCH_EDIT_IDLE", kIdleStatus));
        return;
    }
    const TouchSettings::Entry* e = TouchSettings::FindEntry(selectedName);
    // A selected control with no stored entry shows its size as a question mark.
    statusText->SetText(
        WorldTexts::Format("TOUCH_EDIT_SELECTED", "SELECTED: {0}", DisplayName(selectedName)) +
        "   " + WorldTexts::Format("TOUCH_EDIT_SIZE", "SIZE: {0}", e ? Whole(e->size) : "?") +
        "   " +
        WorldTexts::Format("TOUCH_EDIT_OPACITY", "OPACITY: {0}%",
                           Whole(TouchSettings::Get().opacity * 100.0f)));
}

// Populate makes every control white, so the tint must be applied again after each rebuild. The
// alpha follows the stored opacity, which keeps the preview true for the selected control as well.
void TouchLayoutEditor::ColourSelection() {
    const float alpha = TouchSettings::Get().opacity;
    for (const TouchControls::Handle& h : handles) {
        if (!h.rect) continue;
        auto* image = h.rect->GetComponent<engine::ui::Image>();
        if (!image) continue;
        const bool on = !selectedName.empty() && h.name == selectedName;
        image->SetColor(on ? engine::Color{SelectedColor.r, SelectedColor.g, SelectedColor.b, alpha}
                           : engine::Color{1, 1, 1, alpha});
    }
}

// False means the point must not be used: without a layer it is left unset, and a conversion that
// gives infinity or NaN has already been written to it.
bool TouchLayoutEditor::ToLayer(engine::Vector2 screen, engine::Vector2& out) const {
    if (!canvasRect) return false;
    out = canvasRect->ScreenPointToLocal(screen);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void TouchLayoutEditor::Update() {
    // Finish clears the instance when it closes the editor, so a further Update on the same object
    // does nothing.
    if (Instance() != this) return;
    auto* in = gameObject().engine().FindService<engine::InputSystem>();
    if (!in) return;
    if (in->GetKeyDown(engine::KeyCode::Escape)) {
        Finish();
        return;
    }
    bool has = false, began = false, held = false, ended = false;
    engine::Vector2 at{};
    if (in->touches().empty()) {
        began = in->GetMouseButtonDown(0);
        held = in->GetMouseButton(0);
        ended = in->GetMouseButtonUp(0);
        has = began || held || ended;
        at = in->mousePosition();
    } else {
        // Only the first touch counts, so further fingers cannot start a second drag. The mouse is
        // read only when there are no touches.
        const engine::Touch& t = in->touches().front();
        began = t.phase == engine::TouchPhase::Began;
        held = began || t.phase == engine::TouchPhase::Moved ||
               t.phase == engine::TouchPhase::Stationary;
        ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        has = true;
        at = t.position;
    }
    if (has) {
        if (began)
            Press(at);
        else if (held)
            Hold(at);
        // Tested apart from the press, so a click that goes down and up within one frame is
        // pressed first and then completed.
        if (ended) EndInteractions(at);
        // Finishing may have closed the editor.
        if (Instance() == this) lastPointer = at;
    } else if (pressedWidget >= 0 || dragIndex >= 0) {
        // The pointer vanished without an end being seen, so the press or drag is finished where
        // it was last known to be.
        EndInteractions(lastPointer);
    }
}

// Editor buttons are tried before controls, so a control lying beneath a button cannot be grabbed
// there. A press on empty space clears the selection.
void TouchLayoutEditor::Press(engine::Vector2 screen) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const Widget& w = widgets[i];
        if (!w.rect || !Contains(*w.rect, screen)) continue;
        pressedWidget = static_cast<int>(i);
        if (w.image) w.image->SetColor(w.pressedColor);
        return;
    }
    // The control drawn on top (made last) wins.
    for (int i = static_cast<int>(handles.size()) - 1; i >= 0; --i) {
        const TouchControls::Handle& h = handles[static_cast<std::size_t>(i)];
        if (!h.rect || !Contains(*h.rect, screen)) continue;
        selectedName = h.name;
        ColourSelection();
        UpdateStatus();
        dragIndex = i;
        ToLayer(screen, dragStartPointer);
        // Both starting points are kept so that Hold can work from the total movement.
        dragStartAnchored = h.rect->anchoredPosition();
        return;
    }
    selectedName.clear();
    ColourSelection();
    UpdateStatus();
}

void TouchLayoutEditor::Hold(engine::Vector2 screen) {
    if (dragIndex < 0 || dragIndex >= static_cast<int>(handles.size())) return;
    const TouchControls::Handle& h = handles[static_cast<std::size_t>(dragIndex)];
    // The element can go away in the middle of a drag; the drag is then dropped.
    if (!h.rect) {
        dragIndex = -1;
        return;
    }
    engine::Vector2 point;
    if (!ToLayer(screen, point)) return;
    // Works from the start of the drag instead of adding up steps, so the grabbed point stays
    // under the finger and clamping leaves no lasting offset. Grabbed at {100, 50} and now at
    // {130, 40}, a control that stood at {-70, 70} moves to {-40, 60}. Only the difference counts,
    // so the control's anchor does not matter.
    h.rect->SetAnchoredPosition(dragStartAnchored + (point - dragStartPointer));
    // Clamped before storing, so the stored position is the corrected one.
    ClampToScreen(*h.rect);
    StoreHandle(h);
}

// Keeps the whole control on the layer with a margin of 8 units. It compares centres in layer
// coordinates, since each control's own position is relative to its own anchor.
void TouchLayoutEditor::ClampToScreen(engine::ui::RectTransform& rt) {
    if (!canvasRect) return;
    const engine::Rect screen = rt.ScreenRect();
    engine::Vector2 centre;
    if (!ToLayer({screen.x + screen.width / 2, screen.y + screen.height / 2}, centre)) return;
    const engine::Rect own = rt.CanvasRect();
    const engine::Rect layer = canvasRect->CanvasRect();
    const float h = std::max(own.width, own.height) / 2.0f;
    // On a layer 1280 wide, a control of 170 may have its centre at most 640 - 85 - 8 = 547 from
    // the middle. The lower bound of 0 keeps the range valid for std::clamp when a control is
    // larger than the layer, and then centres it.
    const float limitX = std::max(0.0f, layer.width / 2.0f - h - 8.0f);
    const float limitY = std::max(0.0f, layer.height / 2.0f - h - 8.0f);
    const engine::Vector2 clamped{std::clamp(centre.x, -limitX, limitX),
                                  std::clamp(centre.y, -limitY, limitY)};
    // The correction is added as a difference, which holds for any anchor or pivot.
    if (clamped.x != centre.x || clamped.y != centre.y)
        rt.SetAnchoredPosition(rt.anchoredPosition() + (clamped - centre));
}

void TouchLayoutEditor::StoreHandle(const TouchControls::Handle& h) {
    if (!h.rect) return;
    // Controls are square, so the width stands for the size. Hold calls this on each frame of a
    // drag; the Save waits until the drag ends.
    TouchSettings::SetLayout(h.name, h.rect->anchoredPosition(), h.rect->sizeDelta().x);
}

// Completes either a button press or a drag, never both. The stored index is reset before anything
// else runs, so the same press cannot be completed twice.
void TouchLayoutEditor::EndInteractions(engine::Vector2 screen) {
    if (pressedWidget >= 0 && pressedWidget < static_cast<int>(widgets.size())) {
        Widget& w = widgets[static_cast<std::size_t>(pressedWidget)];
        const bool inside = w.rect && Contains(*w.rect, screen);
        if (w.image) w.image->SetColor(w.normalColor);
        pressedWidget = -1;
        // A press that slid off its button does nothing.
        if (inside) RunAction(w.action);
        return;
    }
    pressedWidget = -1;
    if (dragIndex >= 0 && dragIndex < static_cast<int>(handles.size())) {
        // A copy, so it does not depend on the handles vector staying unchanged.
        const TouchControls::Handle h = handles[static_cast<std::size_t>(dragIndex)];
        dragIndex = -1;
        if (!h.rect) return;
        StoreHandle(h);
        TouchSettings::Save();
    }
}

// Size, opacity, style and type changes fall through to the save and rebuild at the end. The other
// branches return early, as does a size button with nothing selected.
void TouchLayoutEditor::RunAction(const std::string& action) {
    TouchSettings::Data& d = TouchSettings::Get();
    if (action == "size_down" || action == "size_up") {
        if (selectedName.empty()) {
            UpdateStatus();
            return;
        }
        TouchSettings::Entry* e = TouchSettings::FindEntry(selectedName);
        if (!e) return;
        // Changes the stored entry in place; the rebuild below makes it visible. The steps are
        // factors, so up and down do not cancel exactly: 170 grows to 183.6 and shrinks to about
        // 168.9. The range is 50 to 420.
        e->size = std::clamp(e->size * (action == "size_up" ? 1.08f : 0.92f), 50.0f, 420.0f);
    } else if (action == "opacity_down" || action == "opacity_up") {
        TouchSettings::SetOpacity(d.opacity + (action == "opacity_up" ? 0.1f : -0.1f));
    } else if (action == "style") {
        TouchSettings::SetStyle(d.style == 0 ? 1 : 0);
    } else if (action == "type") {
        TouchSettings::SetMode(d.mode == 0 ? 1 : 0);
    } else if (action == "reset") {
        TouchSettings::ResetToDefaults();
        RebuildAndRefresh();
        return;
    } else if (action == "done") {
        Finish();
        return;
    } else {
        return;
    }
    TouchSettings::Save();
    RebuildAndRefresh();
}

// The drag index points into the old handles, so it is dropped before they are replaced.
void TouchLayoutEditor::RebuildAndRefresh() {
    dragIndex = -1;
    TouchControls::Rebuild(gameObject().engine());
    handles = TouchControls::CollectHandles();
    // The selection is kept by name, as the elements are new. Fire survives a change of pad type,
    // while Move is deselected when the arrows take its place.
    const bool still = std::any_of(handles.begin(), handles.end(), [this](const auto& h) {
        return h.rect && h.name == selectedName;
    });
    if (!still) selectedName.clear();
    ColourSelection();
    UpdateStatus();
    SetLabels();
}

// Closes the editor for both the DONE button and Escape, keeping the changes in either case.
void TouchLayoutEditor::Finish() {
    TouchSettings::Save();
    // Builds the controls anew in plain white, which also removes the selection's tint.
    TouchControls::Rebuild(gameObject().engine());
    TouchControls::InputLocked = false;
    Menu* parent = parentMenu.get();
    // Cleared before Destroy, so OnDestroy finds nothing left to do and a new editor can be opened
    // straight away.
    g_instance.get() = nullptr;
    gameObject().engine().Destroy(gameObject());
    if (parent) {
        parent->SetMenuActive(true);
        parent->TransitionIn();
    }
}

// Covers an editor destroyed without Finish: the overlay must be unlocked, or it would go on
// ignoring fingers. Nothing is saved and no menu is brought back on this path.
void TouchLayoutEditor::OnDestroy() {
    if (g_instance.get().get() != this) return;
    g_instance.get() = nullptr;
    TouchControls::InputLocked = false;
}
