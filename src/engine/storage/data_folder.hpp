#pragma once
// Where the game keeps its files. In order of precedence: the folder given on the
// command line, the environment variable (tests point it at a folder of their
// own), $XDG_DATA_HOME/<app>, ~/.local/share/<app>.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct DataFolderChoice {
    std::filesystem::path path;
    std::string source;  // "flag", the variable's name, "XDG_DATA_HOME" or "HOME"
};

DataFolderChoice ResolveDataFolder(const std::string& appName, const std::optional<std::string>& flagValue,
                                   const std::string& environmentVariable);

}  // namespace engine
