#pragma once
// Small components shared by the engine tests. Each writes what happens to it into
// a journal, so a test can read back the order of events.

#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine_test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Records every callback as "<label>.<callback>".
class Recorder : public engine::Behaviour {
    KAVOX_COMPONENT(Recorder, engine::Behaviour)

  public:
    Recorder() = default;
    explicit Recorder(std::string l) : label(std::move(l)) {}

    std::string label = "r";
    int value = 0;
    int valueSeenOnAwake = -1;
    engine::Ref<Recorder> partner;

    void Awake() override {
        valueSeenOnAwake = value;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Hit(int amount) { Journal().push_back(label + ".Hit " + std::to_string(amount)); }
    void Ping() { Journal().push_back(label + ".Ping"); }
    void Note(const char* what) { Journal().push_back(label + "." + what); }
};

// A component with no callbacks and one message handler of its own.
class Listener : public engine::Behaviour {
    KAVOX_COMPONENT(Listener, engine::Behaviour)

  public:
    Listener() = default;
    explicit Listener(std::string l) : label(std::move(l)) {}
    std::string label = "l";
    void Hit(int amount) { Journal().push_back(label + ".Hit " + std::to_string(amount)); }
};

// Handles nothing.
class Bystander : public engine::Behaviour {
    KAVOX_COMPONENT(Bystander, engine::Behaviour)
};

}  // namespace engine_test
