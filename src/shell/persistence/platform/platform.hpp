#pragma once
// What differs between the systems the game runs on, behind one object: the
// local users and their controllers, presence text, system dialogs, the soft
// keyboard, profanity masking, restrictions, rumble and light-bar colours.
// Game code calls Platform, which forwards to one platform handler and one
// controller-user manager. This build always uses the desktop ones: no dialogs,
// no presence, no sign-in, the string unmasked, eight users on controllers 0 to 7.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "persistence/platform/controller_users.hpp"

namespace engine {
class Engine;
}

namespace Utility::Platforms {

// The typed text, or none when the keyboard was cancelled.
using VirtualKeyboardCallback = std::function<void(const std::optional<std::string>&)>;

// A soft keyboard the operating system opens (phones have one; this desktop
// build has none unless one is handed in).
class SoftKeyboard {
  public:
    virtual ~SoftKeyboard() = default;
    virtual bool Done() const = 0;
    virtual bool Cancelled() const = 0;
    virtual std::string Text() const = 0;
};
using SoftKeyboardOpener = std::function<std::unique_ptr<SoftKeyboard>(const std::string& text)>;

class IPlatformHandler {
  public:
    virtual ~IPlatformHandler() = default;
    virtual bool HasVirtualKeyboard() const = 0;
    virtual bool IsVirtualKeyboardOpen() const = 0;
    virtual void SetIsVirtualKeyboardOpen(bool open) = 0;
    virtual const VirtualKeyboardCallback& VirtualKeyboardCB() const = 0;
    virtual void SetVirtualKeyboardCB(VirtualKeyboardCallback cb) = 0;
    virtual void Update() = 0;
    virtual void SystemDialog(const std::string& message, int type) = 0;
    virtual void OpenVirtualKeyboard(const std::string& title,
                                     const std::optional<std::string>& startingText,
                                     unsigned maxLength, VirtualKeyboardCallback cb) = 0;
    virtual bool TrySignIn() = 0;
    virtual void SetPresenceText(int userId, const std::string& defaultStatus,
                                 const std::string& key, const std::string& postFix) = 0;
    virtual void ClearPresenceText(int userId) = 0;
    virtual std::string MaskProfanityString(const std::string& checkString) = 0;
};

class DesktopPlatform : public IPlatformHandler {
  public:
    explicit DesktopPlatform(SoftKeyboardOpener opener = {}) : opener_(std::move(opener)) {}
    bool HasVirtualKeyboard() const override { return static_cast<bool>(opener_); }
    bool IsVirtualKeyboardOpen() const override { return isVirtualKeyboardOpen_; }
    void SetIsVirtualKeyboardOpen(bool open) override { isVirtualKeyboardOpen_ = open; }
    const VirtualKeyboardCallback& VirtualKeyboardCB() const override { return cb_; }
    void SetVirtualKeyboardCB(VirtualKeyboardCallback cb) override { cb_ = std::move(cb); }
    // Polls the open soft keyboard: once it is done or cancelled, closes it and
    // calls the callback once with the text (cut to the length) or none.
    void Update() override;
    void SystemDialog(const std::string&, int) override {}
    void OpenVirtualKeyboard(const std::string& title,
                             const std::optional<std::string>& startingText, unsigned maxLength,
                             VirtualKeyboardCallback cb) override;
    bool TrySignIn() override { return false; }
    void SetPresenceText(int, const std::string&, const std::string&, const std::string&) override {
    }
    void ClearPresenceText(int) override {}
    std::string MaskProfanityString(const std::string& checkString) override { return checkString; }

  private:
    SoftKeyboardOpener opener_;
    std::unique_ptr<SoftKeyboard> vk_;
    unsigned vkMax_ = 0;
    bool isVirtualKeyboardOpen_ = false;
    VirtualKeyboardCallback cb_;
};

class Platform {
  public:
    enum class DialogType : int {
        Ok = 0,
        YesNo = 1,
        None = 2,
        OkCancel = 3,
        Cancel = 4,
        Error = 5
    };

    // The one facade of the run, made on first use with the desktop handler and
    // the eight desktop users.
    static Platform& Instance();
    // Starts again with these (tests hand in a handler that records).
    static void Reset(std::unique_ptr<IPlatformHandler> handler = nullptr,
                      std::unique_ptr<IControllerUserManager> manager = nullptr);

    // Once a frame: the file layer's step, the handler's, the manager's.
    void Update();

    bool HasVirtualKeyboard() const { return handler_->HasVirtualKeyboard(); }
    bool IsVirtualKeyboardOpen() const { return handler_->IsVirtualKeyboardOpen(); }
    IControllerUserManager& AccountManager() { return *manager_; }
    IPlatformHandler& GetPlatformHandler() { return *handler_; }
    void SystemDialog(const std::string& message, DialogType type);
    void OpenVirtualKeyboard(const std::string& title,
                             const std::optional<std::string>& startingText, unsigned maxLength,
                             VirtualKeyboardCallback cb) {
        handler_->OpenVirtualKeyboard(title, startingText, maxLength, std::move(cb));
    }
    bool TrySignIn() { return handler_->TrySignIn(); }

    IControllerUser* GetPrimaryUser() { return manager_->GetPrimaryUser(); }
    IControllerUser* GetCurrentUser() { return manager_->GetCurrentUser(); }
    IControllerUser* GetUserByControllerId(int controllerId);
    IControllerUser* GetUserByPlatformSpecificId(int platformId) {
        return manager_->GetByPlatformId(platformId);
    }
    IControllerUser* GetUserByOnlineId_ctrl(unsigned long long id) {
        return manager_->GetByOnlineId(id);
    }
    std::string GetPrimaryUserName();
    int GetPrimaryUserController();
    std::string GetControllerUserName(int controllerId);
    bool IsControllerCurrentUser(int controllerId);
    bool IsControllerPrimaryUser(int controllerId);
    bool IsControllerLoggedIn(int controllerId) {
        return GetUserByControllerId(controllerId) != nullptr;
    }
    bool IsControllerAllowedToChat(int controllerId);
    bool IsControllerAllowedMultiplayerInput(int controllerId);
    void SetControllerVibration(int controllerId, float intensity);
    void SetControllerColor(int controllerId, int colorId, float brightness);
    void ResetControllerColor(IControllerUser* user, bool white);
    engine::Color GetControllerColor(int controllerId);
    void ResetAllControllerColors(bool white);
    std::vector<IControllerUser*> GetAllUsers() { return manager_->AllUsers(); }
    std::vector<IControllerUser*> GetAllPlayingUsers() { return manager_->AllPlayingUsers(); }
    void DisconnectUser(int controllerId) { manager_->DisconnectUser(controllerId); }
    // The localised text of the key (looked up through the text lookup the
    // language manager sets), followed by the postfix; empty without a text.
    void SetPresenceText(int userId, const std::string& key, const std::string& postFix = "");
    void ClearPresenceText(int userId) { handler_->ClearPresenceText(userId); }
    std::string MaskProfanityString(const std::string& s) {
        return handler_->MaskProfanityString(s);
    }
    bool GetAnyPlayersAllowedMultiplayerInput();
    bool GetAnyPlayersUgcRestricted();
    bool GetAnyPlayersChatRestricted();

    // The light-bar colours by colour id (none on the desktop).
    std::vector<engine::Color> controllerColors;
    // How presence keys become text; set by the language manager.
    static inline std::function<std::string(const std::string&)> localisedText;

  private:
    Platform(std::unique_ptr<IPlatformHandler> handler,
             std::unique_ptr<IControllerUserManager> manager);
    std::unique_ptr<IPlatformHandler> handler_;
    std::unique_ptr<IControllerUserManager> manager_;
};

// Adds the platform's once-a-frame step to the engine.
void BootPlatform(engine::Engine& e);

}  // namespace Utility::Platforms
