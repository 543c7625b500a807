/*
 * Keeps typed settings in a map in memory, which the constructor fills from a JSON file and Save
 * writes back. Getters and setters work on the map alone; a change raises the dirty flag, and Save
 * does nothing while that flag is down. Trouble in reading or parsing the file becomes a console
 * warning, after which the getters answer with their fallbacks.
 */
#include "engine/storage/preferences.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/console/console.hpp"
#include "engine/storage/safe_file.hpp"

namespace engine {

namespace {

// A stored value the preferences can hold: an integer that fits an int, a number
// that fits a float, or a text.
std::optional<std::variant<int, float, std::string>> FromJson(const nlohmann::json& v) {
    // This test comes before the signed one because the JSON library calls unsigned numbers
    // integers too. 3000000000 is above 2147483647 and is refused here, before any narrowing.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        auto d = v.get<double>();
        // The negated comparison refuses a NaN as well. 1e39 lies above the float maximum of about
        // 3.4e38 and gives nothing; 0.1 is kept, rounded to a float.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(d);
    }
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    std::optional<std::string> text;
    try {
        text = ReadFileText(file_);
    } catch (const FileError& e) {
        Console::LogWarning(std::string("Preferences not read: ") + e.what());
        return;
    }
    if (!text) return;
    try {
        auto j = nlohmann::json::parse(*text);
        // Valid JSON of another shape, such as [1, 2], goes to the handler below and is treated
        // like a parse error.
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        bool skipped = false;
        for (auto& [k, v] : j.items()) {
            std::optional<Value> value = FromJson(v);
            if (value) {
                values_[k] = std::move(*value);
                continue;
            }
            skipped = true;
            Console::LogWarning("The preference \"" + k + "\" in \"" + file_.string() +
                                "\" is not used: " + v.dump().substr(0, 40) +
                                " is not an int, a float or a text the game can hold.");
        }
        // The next save leaves such values out; the file as it was stays beside it.
        if (skipped) {
            std::filesystem::path copy = file_;
            copy += ".bad";
            std::error_code ec;
            // The error code form does not throw on a failed copy; an exception here would reach
            // the handler below and discard the good values too.
            std::filesystem::copy_file(file_, copy,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    } catch (const std::exception& e) {
        std::filesystem::path aside = file_;
        aside += ".bad";
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        Console::LogWarning("The preferences file \"" + file_.string() + "\" could not be read (" +
                            e.what() + "); it was kept as \"" + aside.string() +
                            "\" and the defaults are used.");
        // Drops what the loop stored before the exception, so that no half-loaded set remains.
        values_.clear();
    }
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types are not converted: 1 in the file is an int and gives the fallback here, 1.0 gives the
    // float. The JSON library writes whole floats with the ".0", so the type survives a save.
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}
void Preferences::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}
void Preferences::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    dirty_ = true;
}
bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}
void Preferences::DeleteKey(const std::string& key) {
    // The |= keeps an earlier unsaved change marked when this key was not there.
    dirty_ |= values_.erase(key) != 0;
}
void Preferences::DeleteAll() {
    dirty_ |= !values_.empty();
    values_.clear();
}

void Preferences::Save() {
    if (!dirty_) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& kv : values_) std::visit([&](auto& x) { j[kv.first] = x; }, kv.second);
    WriteFileSafely(file_, j.dump(2) + "\n");
    // Reached only if the write did not throw, so after a failure the next Save tries again.
    dirty_ = false;
}

}  // namespace engine
