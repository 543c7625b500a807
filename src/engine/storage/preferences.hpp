#pragma once
// Small key-value settings kept between runs: integers, floats and texts by key.
// They live in one JSON file and are written (safely) by Save().

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
  public:
    // Reads the file if it exists. A file that cannot be understood is moved aside
    // (with ".bad" appended) and reported, so that nothing the player had is lost.
    // A value the preferences cannot hold (true, null, a list, an integer beyond
    // an int, a number beyond a float) is reported by key and not used, and the
    // file as it was is copied aside the same way.
    explicit Preferences(std::filesystem::path file);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file if anything changed since the last save.
    void Save();

    const std::filesystem::path& file() const { return file_; }

  private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
