/*
 * Tries the sources from the most explicit to the most general and returns the first that is set
 * and not empty.
 */
#include "engine/storage/data_folder.hpp"

#include <cstdlib>

namespace engine {

DataFolderChoice ResolveDataFolder(const std::string& appName, const std::optional<std::string>& flagValue,
                                   const std::string& environmentVariable) {
    if (flagValue && !flagValue->empty()) return {*flagValue, "flag"};
    if (const char* v = std::getenv(environmentVariable.c_str()); v && *v) return {v, environmentVariable};
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return {std::filesystem::path(x) / appName, "XDG_DATA_HOME"};
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the base is the working directory, giving .local/share and the app
    // name below it.
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
    return {base / ".local" / "share" / appName, "HOME"};
}

}  // namespace engine
