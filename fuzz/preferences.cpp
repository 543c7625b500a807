// Feeds arbitrary bytes to the preferences reader as the player's preferences
// file. Any input must end in settings (the unusable ones reported and the file
// kept aside), never in a crash; what is then saved must read back without a
// complaint.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/console/console.hpp"
#include "engine/storage/preferences.hpp"
#include "fuzz_support.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of this run's own, in memory when the system has one, removed when
// the run ends.
struct Folder {
    fs::path path;
    Folder() {
        std::error_code ec;
        fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("kavox-fuzz-preferences-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder run;
    const fs::path& folder = run.path;
    static const bool quiet = (engine::ConsoleLog::Process().SetEcho(false), true);
    (void)quiet;
    const fs::path file = folder / "prefs.json";
    const fs::path aside = folder / "prefs.json.bad";
    std::error_code ec;
    fs::remove(aside, ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::Preferences prefs(file);
        prefs.SetString("fuzz", "saved");  // so that Save writes the file
        prefs.Save();
    }
    fs::remove(aside, ec);
    engine::ConsoleCapture capture(engine::ConsoleLog::Process());
    engine::Preferences again(file);
    if (!capture.messages().empty())
        fuzz::Fail("saved preferences read back with a complaint: " + capture.messages()[0].text);
    if (again.GetString("fuzz") != "saved") fuzz::Fail("a saved preference is lost");
    return 0;
}
