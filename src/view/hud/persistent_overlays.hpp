#pragma once
// The overlays that stay on screen across scene loads, above everything else:
// one modal line of text (the please-wait message, a system dialog's text)
// that blocks the game's input while it shows, a saving spinner, a frame-rate
// overlay, and the names of the players in the online room. Each fades in and
// out; a hidden one switches its canvas off once it has faded.
//
// A system dialog owns the message until it is closed; an important message is
// held on screen while hiding is blocked, and a refused hide is repeated once
// the block lifts.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/singletons/corvane_singleton.hpp"
#include "engine/engine.hpp"

namespace engine {
class Font;
}
namespace engine::ui {
class CanvasGroup;
class Text;
class RectTransform;
}  // namespace engine::ui

namespace Interface {

class UIOverlay : public engine::Behaviour {
    KAVOX_COMPONENT(UIOverlay, engine::Behaviour)

  public:
    // The object switched on to show (a child holding the overlay's look).
    engine::Ref<engine::GameObject> m_Canvas;
    engine::Ref<engine::ui::CanvasGroup> m_FadeGroup;
    // Fade progress 0..1 to alpha; none: alpha 1.
    std::function<float(float)> m_FadeCurve;
    float m_FadeSpeed = 0.25f;
    float m_FadeTimer = -1.0f;
    bool show = false;
    bool run = true;

    bool IsShowing() const { return show; }
    virtual void Show();
    virtual void ShowImmediate();
    virtual void Hide();
    virtual void HideImmediate();
    virtual void ResetTimer() { m_FadeTimer = m_FadeSpeed; }
    virtual void FadeStep(float dt);
    virtual void Disable();

    void Update() override;
};

class MessageOverlay : public UIOverlay {
    KAVOX_COMPONENT(MessageOverlay, UIOverlay)

  public:
    engine::Ref<engine::ui::Text> messageText;
    // False (and nothing shown) without a text to show it in.
    bool ShowMessage(const std::string& message, bool immeidate);
    void UpdateMessageText(const std::string& message);
};

class SavingSpinner : public UIOverlay {
    KAVOX_COMPONENT(SavingSpinner, UIOverlay)

  public:
    // The spinner turns while it shows.
    engine::Ref<engine::ui::RectTransform> m_Anim;
    // Its word, given again in the player's language each time it shows.
    engine::Ref<engine::ui::Text> label;
    bool animating = false;
    float angle = 0.0f;
    void Show() override;
    void Disable() override;
    void Update() override;
};

class FPSCounter : public UIOverlay {
    KAVOX_COMPONENT(FPSCounter, UIOverlay)

  public:
    engine::Ref<engine::ui::Text> fpsText;
    bool activeOnStart = false;
    float updateInterval = 0.5f;
};

class PersistentOverlayUI : public Corvane::PersistentSingleton<PersistentOverlayUI> {
    KAVOX_COMPONENT(PersistentOverlayUI, Corvane::PersistentSingleton<PersistentOverlayUI>)

  public:
    // Builds the overlays on a canvas of their own that survives scene loads.
    static PersistentOverlayUI& AddPersistent(engine::Engine& e);
    // Whether the join screen is up (the shell says; none until it does).
    static void SetJoinScreenQuery(std::function<bool()> query);

    engine::Ref<FPSCounter> m_FPS;
    engine::Ref<SavingSpinner> m_Spinner;
    engine::Ref<MessageOverlay> m_Message;
    bool _messageIsImportant = false;
    bool _systemDialogActive = false;
    bool _blockedHideAttempted = false;
    bool _blockedHideWasDialog = false;
    bool _blockedHideWasImmediate = false;
    bool _hideWasBlocked = false;
    double _blockedHideTimeStamp = 0.0;
    // Real time at which the refused hide is repeated (negative: none due).
    double delayedHideAt = -1.0;

    static void ShowOverlayMessage(const std::string& message, bool immediate, bool important);
    static void UpdateOverlayMessageText(const std::string& message, bool important);
    static void HideOverlayMessage(bool immediate);
    static bool ShowSystemDialogOverlay(const std::string& message, bool immediate);
    static void HideSystemDialogOverlay(bool immediate);
    // Shows "GEN_MESSAGE_WAIT" unless another message, the join screen or a
    // dialog is up; true only when the message shows.
    static bool ShowPleaseWaitOverlay();
    static bool IsOverlayMessageShowing();
    static bool BlockOverlayHiding();
    static void SetBlockOverlayHiding(bool block);
    static void ShowFPS();
    static void HideFPS();
    static void ShowSpinner();
    static void HideSpinner();
    void DelayedHideOverlay();

    void Update() override;
    void OnDestroy() override;
};

class OnlinePlayerListItem : public engine::Behaviour {
    KAVOX_COMPONENT(OnlinePlayerListItem, engine::Behaviour)

  public:
    engine::Ref<engine::ui::Text> m_NameText;
    const std::string& Name() const { return m_Name; }
    void SetName(const std::string& name);

  private:
    std::string m_Name;
};

// The names of the players in the online room, one a row, at most four; off in
// an offline game. The connection fills it (its layer's frame and the join
// screen refresh it while it shows).
class OnlinePlayerList : public Corvane::Singleton<OnlinePlayerList> {
    KAVOX_COMPONENT(OnlinePlayerList, Corvane::Singleton<OnlinePlayerList>)

  public:
    static constexpr int kRows = 4;
    // Builds the list under `parent` (a canvas element).
    static OnlinePlayerList& AddTo(engine::GameObject& parent, std::shared_ptr<engine::Font> font);
    static bool IsVisible();
    void UpdateNames(const std::vector<std::string>& playerNames);

    std::array<engine::Ref<OnlinePlayerListItem>, kRows> m_PlayerListItems;
    int _numNamesInList = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Interface
