/*
 * Compares the keys of two JSON text banks by collecting the usable keys of each and listing those
 * found only in the reference.
 */
#include "localisation/bank_check.hpp"

#include <set>

#include <nlohmann/json.hpp>

namespace Localisation {

namespace {
std::vector<std::string> KeysOf(const std::string& bank) {
    std::vector<std::string> keys;
    // The false argument turns a syntax error into a discarded value instead of an exception, and
    // is_object then rejects it.
    const nlohmann::json doc = nlohmann::json::parse(bank, nullptr, false);
    if (!doc.is_object() || !doc.contains("languageValues") || !doc["languageValues"].is_array())
        return keys;
    for (const auto& entry : doc["languageValues"])
        if (entry.is_object() && entry.contains("key") && entry["key"].is_string() &&
            entry.contains("value") && entry["value"].is_string())
            keys.push_back(entry["key"].get<std::string>());
    return keys;
}
}  // namespace

std::vector<std::string> MissingKeys(const std::string& referenceBank, const std::string& bank) {
    const std::vector<std::string> have = KeysOf(bank);
    const std::set<std::string> present(have.begin(), have.end());
    std::vector<std::string> missing;
    // Walks the reference list itself, so its order is kept and a key repeated there is reported
    // each time. An unreadable reference gives an empty result.
    for (const std::string& key : KeysOf(referenceBank))
        if (!present.count(key)) missing.push_back(key);
    return missing;
}

}  // namespace Localisation
