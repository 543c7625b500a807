#pragma once
// A settings asset that exists once: loaded from the built-in resources on first
// access. A settings asset is a JSON text resource naming its type:
//
//   {"settingsType": "MapGenerationSettings", ...the fields...}
//
//   class MapGenerationSettings : public ScriptableObjectSingleton<MapGenerationSettings> {
//     public:
//       static constexpr const char* SettingsTypeName = "MapGenerationSettings";
//       void Read(const nlohmann::json& data);  // fills the fields
//   };
//
// The resource named after the type is tried first, then every resource under the
// root, in path order; the first asset of the type wins.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/framework_errors.hpp"
#include "engine/engine.hpp"
#include "engine/resources/asset_system.hpp"

template <class T>
class ScriptableObjectSingleton {
  public:
    // Whether an instance is loaded; never loads.
    static bool HasInstance() {
        const Slot& slot = slot_.get();
        return slot.instance && slot.source && slot.source->alive();
    }
    // Raises InvalidOperationError when the resources hold no asset of the type;
    // nothing is kept, so the next access tries again.
    static T& Instance() {
        if (HasInstance()) return *slot_->instance;
        Slot found;
        if (auto a = engine::Resources::Load(T::SettingsTypeName); a && Read(a, found)) {
        } else {
            for (auto& each : engine::Resources::LoadAll(""))
                if (each && Read(each, found)) break;
        }
        if (!found.instance)
            throw Corvane::InvalidOperationError(std::string("No settings asset of type ") +
                                                 T::SettingsTypeName + " in the resources.");
        slot_.get() = std::move(found);
        return *slot_->instance;
    }

  protected:
    ScriptableObjectSingleton() = default;

  private:
    struct Slot {
        std::shared_ptr<T> instance;
        std::shared_ptr<engine::Asset> source;
    };
    static bool Read(const std::shared_ptr<engine::Asset>& asset, Slot& out) {
        auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
        if (!text) return false;
        auto data = nlohmann::json::parse(text->text(), nullptr, false);
        if (!data.is_object()) return false;
        auto type = data.find("settingsType");
        if (type == data.end() || !type->is_string() || *type != T::SettingsTypeName) return false;
        auto instance = std::shared_ptr<T>(new T());
        instance->Read(data);
        out.instance = std::move(instance);
        out.source = asset;
        return true;
    }

    static inline engine::EngineLocal<Slot> slot_;
};
