#pragma once
// The platform's idea of the person holding each controller: a name, the
// controller, whether they play, what they may do, rumble and a light-bar
// colour. The desktop manager holds one user for each of the eight controller
// ids the input layer knows (0 to 7); user 0 is the primary user and the user
// of the controller that last gave input is the current one.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/singletons/engine_setting.hpp"
#include "engine/math/color.hpp"
#include "net/multiplayer_modes.hpp"

namespace Utility {

class IControllerUser;
using MultiplayerStatusDelegate = std::function<void(IControllerUser& user, bool success)>;

class IControllerUser {
  public:
    virtual ~IControllerUser() = default;
    virtual std::string Name() const = 0;
    virtual int GamepadId() const = 0;
    virtual int ControllerId() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetIsPlaying(bool playing) = 0;
    virtual bool AllowedToControlGame() const = 0;
    virtual bool UgcRestricted() const = 0;
    virtual bool ChatRestricted() const = 0;
    virtual void Update() = 0;
    virtual void SetControllerVibration(float intensity) = 0;
    virtual void SetControllerColor(engine::Color newColor) = 0;
    virtual engine::Color GetControllerColor() const = 0;
    virtual void ResetControllerColor() = 0;
    virtual void CheckMultiplayerStatusAsync(MultiplayerPlayMode mode,
                                             const MultiplayerStatusDelegate& callback) = 0;
    virtual std::string ToString() const = 0;
};

// "  Name: <name>,  Pad: <pad>,  Con: <con>,  NoChat: <True|False>,  NoUGC: ...,
//  CanControl: ...,  Playing: ...".
struct IControllerUserExtensions {
    static std::string GetBaseString(const IControllerUser& user);
};

class IControllerUserManager {
  public:
    virtual ~IControllerUserManager() = default;
    // Controller ids 0 to 7; any other raises std::out_of_range.
    virtual IControllerUser& operator[](int controllerId) = 0;
    virtual IControllerUser* GetByPlatformId(int platformId) = 0;
    virtual IControllerUser* GetByOnlineId(unsigned long long onlineId) = 0;
    virtual IControllerUser* GetPrimaryUser() = 0;
    virtual IControllerUser* GetCurrentUser() = 0;
    virtual std::vector<IControllerUser*> AllUsers() = 0;
    virtual std::vector<IControllerUser*> AllPlayingUsers() = 0;
    virtual void DisconnectUser(int controllerId) = 0;
    virtual void Update() = 0;
};

// Raised by lookups a platform does not have.
class NotImplementedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class DesktopControllerUserBase : public IControllerUser {
  public:
    explicit DesktopControllerUserBase(int controllerId)
        : gamepadId_(controllerId), controllerId_(controllerId) {}
    int GamepadId() const override { return gamepadId_; }
    int ControllerId() const override { return controllerId_; }
    bool IsPlaying() const override { return isPlaying_; }
    void SetIsPlaying(bool playing) override { isPlaying_ = playing; }
    bool AllowedToControlGame() const override { return true; }
    bool UgcRestricted() const override { return false; }
    bool ChatRestricted() const override { return false; }
    void Update() override {}
    // Rumble on the pads of input player GamepadId modulo 4.
    void SetControllerVibration(float intensity) override;
    // Desktop pads have no light bar.
    void SetControllerColor(engine::Color) override {}
    engine::Color GetControllerColor() const override { return engine::Color::white(); }
    void ResetControllerColor() override {}
    // Answers at once, before returning: success.
    void CheckMultiplayerStatusAsync(MultiplayerPlayMode,
                                     const MultiplayerStatusDelegate& callback) override {
        if (callback) callback(*this, true);
    }
    std::string ToString() const override {
        return IControllerUserExtensions::GetBaseString(*this);
    }

  private:
    int gamepadId_;
    int controllerId_;
    bool isPlaying_ = false;
};

// The store's persona name while the store client runs; else (always here) empty.
class SteamControllerUser : public DesktopControllerUserBase {
  public:
    using DesktopControllerUserBase::DesktopControllerUserBase;
    std::string Name() const override;
};

class StubControllerUser : public DesktopControllerUserBase {
  public:
    using DesktopControllerUserBase::DesktopControllerUserBase;
    std::string Name() const override { return ""; }
};

class DesktopControllerUserManagerBase : public IControllerUserManager {
  public:
    IControllerUser& operator[](int controllerId) override;
    IControllerUser* GetByPlatformId(int) override;
    IControllerUser* GetByOnlineId(unsigned long long) override;
    IControllerUser* GetPrimaryUser() override {
        return users_.empty() ? nullptr : users_[0].get();
    }
    IControllerUser* GetCurrentUser() override;
    std::vector<IControllerUser*> AllUsers() override;
    std::vector<IControllerUser*> AllPlayingUsers() override;
    void DisconnectUser(int) override {}
    void Update() override {}

    // Written by the join flow: the controller of the only local player. The
    // manager itself never reads it.
    static inline EngineSetting<int> PrimaryUserId{0};

  protected:
    std::vector<std::unique_ptr<DesktopControllerUserBase>> users_;
};

class DesktopControllerUserManager : public DesktopControllerUserManagerBase {
  public:
    DesktopControllerUserManager();
};

}  // namespace Utility
