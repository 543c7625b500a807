#pragma once
// A field that points at a template inside a bundle by its content key
// ("bundle:asset"). The template loads on first use, through the game's resource
// manager, and the resolved object is cached until it is destroyed.

#include <string>
#include <type_traits>

#include "core/systems/game_systems.hpp"
#include "engine/resources/asset.hpp"

namespace DovrinGames::Management::Asset {

class AssetBundleReference {
  public:
    AssetBundleReference() = default;
    explicit AssetBundleReference(std::string path) : assetPath(std::move(path)) {}

    // The content key, saved with the owning component.
    std::string assetPath;

  protected:
    // The template's root object, loaded now; null when there is nothing to load
    // (no key, no game systems yet, no such asset).
    static engine::GameObject* LoadTemplate(const std::string& key) {
        if (key.empty()) return nullptr;
        ResourceManager* resources = Systems::GameSystems::ResourceManager();
        if (resources == nullptr) return nullptr;
        auto asset = resources->LoadAssetSync<engine::TemplateAsset>(key);
        if (!asset) return nullptr;
        return &asset->Resolve(engine::Engine::Current());
    }

    // A cache, not saved.
    engine::Ref<engine::Object> objectReference;

  private:
    using ResourceManager = Systems::ResourceManager;
};

template <class T>
class AssetBundleReferenceOf : public AssetBundleReference {
  public:
    using AssetBundleReference::AssetBundleReference;

    // The referenced object, loaded on first use; null when it cannot be resolved.
    T* Asset() {
        if (!objectReference) Load();
        return static_cast<T*>(objectReference.get());
    }
    operator T*() { return Asset(); }  // NOLINT: a reference reads as its object

    // Resolves the key now.
    void Load() {
        engine::GameObject* root = LoadTemplate(assetPath);
        if (root == nullptr) {
            objectReference = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, engine::GameObject>)
            objectReference = engine::Ref<engine::Object>(root);
        else
            objectReference = engine::Ref<engine::Object>(root->GetComponent<T>());
    }
};

namespace BundleReferences {

// Any template.
class GameObjectReference : public AssetBundleReferenceOf<engine::GameObject> {
  public:
    using AssetBundleReferenceOf::AssetBundleReferenceOf;
};

}  // namespace BundleReferences
}  // namespace DovrinGames::Management::Asset
