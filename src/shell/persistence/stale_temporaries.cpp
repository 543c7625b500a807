/*
 * Finds leftover temporaries by their file names and deletes those whose writing process is gone.
 * RemoveStaleTemporaries scans each folder without descending, has IsTemporaryName extract the
 * process number, asks ProcessRuns about it, and deletes only after the scan.
 */
#include "persistence/stale_temporaries.hpp"

#include <signal.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/console/console.hpp"

namespace persistence {

namespace fs = std::filesystem;

namespace {

// Ten digits at most keep std::stol within a 64-bit long; empty text is refused too.
bool AllDigits(const std::string& s) {
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists under another
// user. Zero and negative numbers would address process groups, so they count as not running.
bool ProcessRuns(long process) {
    if (process <= 0) return false;
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

}  // namespace

bool IsTemporaryName(const std::string& name, long& process) {
    // "." + a name of at least one character + ".tmp-" + digits + "-" + digits.
    if (name.size() < 2 || name[0] != '.') return false;
    // In ".a.tmp-12-3" this is 2, leaving "12" as the process and "3" as the count; `process` is
    // written only on success.
    const std::size_t tmp = name.rfind(".tmp-");
    if (tmp == std::string::npos || tmp < 2) return false;
    const std::string rest = name.substr(tmp + 5);
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos) return false;
    const std::string pid = rest.substr(0, dash), count = rest.substr(dash + 1);
    if (!AllDigits(pid) || !AllDigits(count)) return false;
    process = std::stol(pid);
    return true;
}

int RemoveStaleTemporaries(const fs::path& dataRoot) {
    std::vector<fs::path> stale;
    for (const char* sub : {"", "Saves", "Saves/Slot Thumbnails", "Levels"}) {
        const fs::path folder = *sub ? dataRoot / sub : dataRoot;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            long process = 0;
            if (it->is_regular_file(ec) &&
                IsTemporaryName(it->path().filename().string(), process) && !ProcessRuns(process))
                stale.push_back(it->path());
        }
    }
    int removed = 0;
    // Deleting waits until the scan is over, so no iterator walks a folder being changed. A file
    // that cannot be removed is not counted.
    for (const fs::path& file : stale) {
        std::error_code ec;
        if (!fs::remove(file, ec)) continue;
        ++removed;
        engine::Console::Log("Removed the unfinished save " + file.string());
    }
    return removed;
}

}  // namespace persistence
