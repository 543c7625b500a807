/*
 * Drives registered services from one behaviour, whose Update passes the frame on to
 * UpdateSystems. The behaviour is made on demand, disabled while no service is registered and
 * enabled again later. Services are held as plain pointers, so each must be deregistered before it
 * is destroyed.
 */
#include "core/boot/service_updater.hpp"

#include <algorithm>

#include "core/framework_errors.hpp"

namespace Corvane {

void ServiceUpdateBehaviour::Update() {
    if (updater_ != nullptr) updater_->UpdateSystems();
}

ServiceUpdater::~ServiceUpdater() {
    Dispose();
}

void ServiceUpdater::RegisterService(IUpdateableService& service) {
    // Also after Dispose: the services still registered then tick again.
    if (registeredServices_.empty() || !behaviour_) {
        // Registering A creates the object, deregistering A disables it, and registering B then
        // enables the same object again.
        if (behaviour_) {
            behaviour_->SetEnabled(true);
        } else {
            engine::Engine& engine = engine::Engine::Current();
            engine::GameObject& go = engine.CreateObject("ServiceUpdater");
            engine.DontDestroyOnLoad(go);
            auto& b = go.AddComponent<ServiceUpdateBehaviour>();
            b.SetUpdater(this);
            behaviour_ = &b;
        }
    }
    if (!IsRegistered(service)) registeredServices_.push_back(&service);
}

void ServiceUpdater::DeregisterService(IUpdateableService& service) {
    auto it = std::find(registeredServices_.begin(), registeredServices_.end(), &service);
    if (it == registeredServices_.end()) throw InvalidOperationError("Service not registered.");
    registeredServices_.erase(it);
    if (registeredServices_.empty()) ClearLoop();
}

// A service added during the walk first ticks in the next one; a service removed during it is
// still called, so it must live until the walk ends. An exception from one service skips those
// after it.
void ServiceUpdater::UpdateSystems() {
    // A service may not change the set from inside Update; a copy keeps the walk
    // sound if one does.
    auto services = registeredServices_;
    for (IUpdateableService* s : services)
        if (s != nullptr) s->Update();
}

void ServiceUpdater::Dispose() {
    ClearLoop();
    if (behaviour_) {
        engine::GameObject& go = behaviour_->gameObject();
        // Cleared before Destroy, so an Update that still reaches the behaviour does nothing.
        behaviour_->SetUpdater(nullptr);
        go.engine().Destroy(go);
    }
    behaviour_ = nullptr;
}

bool ServiceUpdater::IsRegistered(const IUpdateableService& service) const {
    return std::find(registeredServices_.begin(), registeredServices_.end(), &service) !=
           registeredServices_.end();
}

void ServiceUpdater::ClearLoop() {
    if (behaviour_) behaviour_->SetEnabled(false);
}

}  // namespace Corvane

KAVOX_REGISTER(Corvane::ServiceUpdateBehaviour) {}
