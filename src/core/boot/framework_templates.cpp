/*
 * Builds the two boot objects from JSON documents held in template resources. Registration ties
 * each template name to a builder, which adds its component to the root and fills the fields from
 * the document. Absent fields take fallbacks, while values of the wrong type stop the build with
 * InvalidConfigException.
 */
#include "core/boot/framework_templates.hpp"

#include "core/boot/initializer.hpp"
#include "core/systems/game_systems.hpp"
#include "engine/resources/asset_system.hpp"

namespace Corvane {

namespace {

// The document of a template resource; an empty object when the resource is gone.
nlohmann::json DocumentOf(const char* resourceName) {
    auto asset = engine::Resources::Load<engine::TemplateAsset>(resourceName);
    return asset ? asset->document() : nlohmann::json::object();
}

// The fallback covers only an absent key. With "versionNumber" missing the result is 0; with
// "versionNumber": "abc" the conversion throws, and the error is raised again with the key in its
// message. An explicit null for a string field also throws, since the key is found.
template <class T>
T Field(const nlohmann::json& doc, const char* key, T fallback) {
    auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw InvalidConfigException(std::string("Template field ") + key + ": " + e.what());
    }
}

void BuildMain(engine::GameObject& root) {
    auto& initializer = root.AddComponent<Initializer>();
    nlohmann::json doc = DocumentOf(Initializer::MainPrefabPath);
    engine::Engine& engine = root.engine();
    // Document order becomes creation order. A listed name must have both a resource and a
    // registered template, so a misspelt entry fails here instead of being skipped when the
    // factory runs.
    for (const auto& name : Field<std::vector<std::string>>(doc, "prefabs", {})) {
        auto prefab = engine::Resources::Load<engine::TemplateAsset>(name);
        if (!prefab || !engine.HasTemplate(prefab->templateName()))
            throw InvalidConfigException("The boot lists the template " + name +
                                         ", which the resources do not hold.");
        initializer.prefabs.emplace_back(&prefab->Resolve(engine));
    }
}

void BuildGameSystems(engine::GameObject& root) {
    auto& systems = root.AddComponent<DovrinGames::Systems::GameSystems>();
    nlohmann::json doc = DocumentOf("GameSystems");
    systems.fnServerUrl = Field<std::string>(doc, "fnServerUrl", "");
    systems.analyticsServerUrl = Field<std::string>(doc, "analyticsServerUrl", "");
    systems.persistentBundles = Field<std::vector<std::string>>(doc, "persistentBundles", {});
    systems.persistentResources = Field<std::vector<std::string>>(doc, "persistentResources", {});
    systems.versionNumber = Field<int>(doc, "versionNumber", 0);
    systems.buildDateString = Field<std::string>(doc, "buildDateString", "");
}

}  // namespace

void RegisterFrameworkTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("Main", BuildMain);
    engine.RegisterTemplate("GameSystems", BuildGameSystems);
}

}  // namespace Corvane
