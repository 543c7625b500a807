/*
 * Loads the easing curves from a JSON resource and serves them by enum value. The first use of an
 * engine's manager fetches the text through a loader, parses it and builds the lookup table; later
 * lookups read that table. The manager and its loader belong to one engine, while the fallback
 * loader is shared by all, so loaders have to be set before the first curve is asked for.
 */
#include "core/easing/easer_data.hpp"

#include <nlohmann/json.hpp>

#include "core/framework_errors.hpp"
#include "engine/engine.hpp"

namespace EaserCore {

namespace {

// Each engine (peer) has its own loader and loaded curves.
struct EaserState {
    EaserDataManager::ResourceLoader loader;
    std::unique_ptr<EaserDataManager> instance;
};
engine::EngineLocal<EaserState> state;

EaserDataManager::ResourceLoader& Loader() {
    return state->loader;
}

EaserDataManager::ResourceLoader& FallbackLoader() {
    // One static for the whole process, unlike the loader in EaserState.
    static EaserDataManager::ResourceLoader loader;
    return loader;
}

std::unique_ptr<EaserDataManager>& Instance() {
    return state->instance;
}

// A missing key means clamp, while an unknown word throws. That FormatError is not a JSON
// exception, so it passes through FromJson's catch with its own message.
engine::WrapMode ParseWrap(const nlohmann::json& j, const char* key) {
    std::string mode = j.value(key, std::string("clamp"));
    if (mode == "clamp") return engine::WrapMode::Clamp;
    if (mode == "loop") return engine::WrapMode::Loop;
    if (mode == "pingpong") return engine::WrapMode::PingPong;
    throw Corvane::FormatError("easer_data: unknown wrap mode \"" + mode + "\"");
}

}  // namespace

EaserDataWrapper EaserDataWrapper::FromJson(std::string_view text) {
    EaserDataWrapper out;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
        out.current = doc.value("current", -1);
        for (const auto& e : doc.at("data").at("eases")) {
            EaserEaseObject ease;
            ease.name = e.value("name", std::string());
            // An ease without a curve is still stored, because its position in the list matters.
            // GetCurve later returns null for it, and Easer falls back to linear.
            if (!e.contains("curve") || e.at("curve").is_null()) {
                ease.curve.reset();
            } else {
                const auto& c = e.at("curve");
                std::vector<engine::Keyframe> keys;
                // A key needs four numbers; a shorter array makes at() throw, which ends as a
                // FormatError, and further elements are ignored.
                for (const auto& k : c.at("keys"))
                    keys.emplace_back(k.at(0).get<float>(), k.at(1).get<float>(),
                                      k.at(2).get<float>(), k.at(3).get<float>());
                engine::AnimationCurve curve(std::move(keys));
                curve.preWrapMode = ParseWrap(c, "preWrapMode");
                curve.postWrapMode = ParseWrap(c, "postWrapMode");
                ease.curve = std::move(curve);
            }
            out.data.eases.push_back(std::move(ease));
        }
    } catch (const nlohmann::json::exception& e) {
        throw Corvane::FormatError(std::string("easer_data is malformed: ") + e.what());
    }
    return out;
}

void EaserDataManager::SetResourceLoader(ResourceLoader loader) {
    Loader() = std::move(loader);
}

void EaserDataManager::SetFallbackResourceLoader(ResourceLoader loader) {
    FallbackLoader() = std::move(loader);
}

void EaserDataManager::load() {
    // The resource name is the asset's file name up to its first ".".
    static constexpr std::string_view fileName = "easer_data.asset";
    std::string_view resourceName = fileName.substr(0, fileName.find('.'));
    // The fallback is used only when the engine has no loader of its own. If its own loader finds
    // nothing, the fallback is not tried.
    const ResourceLoader& loader = Loader() ? Loader() : FallbackLoader();
    std::optional<std::string> text = loader ? loader(resourceName) : std::nullopt;
    if (text)
        _easerData = EaserDataWrapper::FromJson(*text);
    else
        _easerData.reset();
}

void EaserDataManager::BuildTable() {
    if (!_easerData)
        throw Corvane::InvalidOperationError(
            "The easing curves (resource easer_data) are missing.");
    if (static_cast<int>(_easerData->data.eases.size()) < kEaserEaseCount)
        throw Corvane::InvalidOperationError("The easing curves (resource easer_data) hold " +
                                             std::to_string(_easerData->data.eases.size()) +
                                             " curves, not " + std::to_string(kEaserEaseCount) +
                                             ".");
    // Curves are matched by position: entry i belongs to the enum value i, names are not compared,
    // and extra entries are ignored. The table holds copies, so a later load does not disturb
    // pointers that GetCurve has handed out.
    std::map<EaserEase, EaserEaseObject> table;
    for (int i = 0; i < kEaserEaseCount; ++i)
        table.emplace(static_cast<EaserEase>(i),
                      _easerData->data.eases[static_cast<std::size_t>(i)]);
    _eases = std::move(table);
}

// After a failed load or build the slot stays empty, so the next call starts over.
EaserDataManager& EaserDataManager::instance() {
    auto& slot = Instance();
    if (!slot) {
        auto made = std::make_unique<EaserDataManager>();
        made->load();
        made->BuildTable();  // raises: the manager is not kept
        slot = std::move(made);
    }
    return *slot;
}

void EaserDataManager::Init() {
    instance().load();
}

// The pointer refers into the manager's table and must not be kept beyond Reset.
const engine::AnimationCurve* EaserDataManager::GetCurve(EaserEase easeType) {
    auto& m = instance();
    if (!m._eases) return nullptr;
    auto it = m._eases->find(easeType);
    if (it == m._eases->end() || !it->second.curve) return nullptr;
    return &*it->second.curve;
}

void EaserDataManager::Reset() {
    // The loaders stay set, so the next lookup builds a new manager, even though Easer still
    // counts itself as initialized.
    Instance().reset();
}

}  // namespace EaserCore
