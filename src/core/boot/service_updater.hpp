#pragma once
// Calls a set of services once per frame. The updater has no frame hook of its
// own: a small behaviour on a scene object named "ServiceUpdater" (made with the
// first service, kept across scene loads) drives it.

#include <vector>

#include "engine/engine.hpp"

namespace Corvane {

class IUpdateableService {
  public:
    virtual ~IUpdateableService() = default;
    virtual void Update() = 0;
};

class ServiceUpdater;

class ServiceUpdateBehaviour final : public engine::Behaviour {
    KAVOX_COMPONENT(ServiceUpdateBehaviour, engine::Behaviour)

  public:
    ServiceUpdater* Updater() const { return updater_; }
    void SetUpdater(ServiceUpdater* updater) { updater_ = updater; }
    void Update() override;

  private:
    ServiceUpdater* updater_ = nullptr;
};

class ServiceUpdater {
  public:
    ServiceUpdater() = default;
    ~ServiceUpdater();
    ServiceUpdater(const ServiceUpdater&) = delete;
    ServiceUpdater& operator=(const ServiceUpdater&) = delete;

    // Adds the service once; the first one starts the loop.
    void RegisterService(IUpdateableService& service);
    // Raises "Service not registered." for a service not in the set; the last one
    // stops the loop (the object stays, disabled).
    void DeregisterService(IUpdateableService& service);
    // Each registered service, in the order they were registered.
    void UpdateSystems();
    // Stops the loop and destroys the "ServiceUpdater" object. Harmless twice.
    void Dispose();

    bool IsRegistered(const IUpdateableService& service) const;
    std::size_t Count() const { return registeredServices_.size(); }
    ServiceUpdateBehaviour* behaviour() const { return behaviour_.get(); }

  private:
    void ClearLoop();

    engine::Ref<ServiceUpdateBehaviour> behaviour_;
    // Insertion order, so every peer ticks its services in the same order.
    std::vector<IUpdateableService*> registeredServices_;
};

}  // namespace Corvane
