// The temporaries a killed save leaves are removed at start; nothing else is.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "persistence/stale_temporaries.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
long EndedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output the child inherited from the test process.
    if (child == 0) ::_exit(0);
    // The child must be waited for: until then it lingers as a zombie and its id still counts as
    // existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(StaleTemporaries, OnlyTheGamesOwnUnfinishedSavesOfEndedProcessesGo) {
    testing_support::TempFolder tmp;
    const std::string dead = std::to_string(EndedProcess());
    // This test's own process is certain to be running.
    const std::string alive = std::to_string(::getpid());
    auto make = [&](const std::string& rel) {
        const fs::path p = tmp.path() / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "half a save";
        return p;
    };
    // A temporary is named by a dot, the final file's name, ".tmp-", the writer's process id, a
    // dash and a count. The folders cover the root, Saves, its thumbnails and Levels.
    const std::vector<fs::path> gone = {
        make("Saves/.progress.sav.tmp-" + dead + "-0"),
        make("Saves/.Options.xml.tmp-" + dead + "-12"),
        make("Saves/Slot Thumbnails/.Slot2.png.tmp-" + dead + "-3"),
        make("Levels/.mine.bytes.tmp-" + dead + "-1"),
        make(".prefs.json.tmp-" + dead + "-0"),
    };
    // Each entry breaks the rule in one way, so a looser match would delete one of them.
    const std::vector<fs::path> kept = {
        make("Saves/progress.sav"),
        make("Saves/.progress.sav.tmp-" + alive + "-0"),  // a save under way
        make("Saves/progress.sav.tmp-" + dead + "-0"),    // no leading dot
        make("Saves/.progress.sav.tmp-" + dead),          // no count
        make("Saves/.progress.sav.tmp-x-0"),
        make("Saves/.tmp-" + dead + "-0"),                   // no name
        make("Elsewhere/.progress.sav.tmp-" + dead + "-0"),  // not the game's folder
    };
    // The result counts the files removed, five here.
    EXPECT_EQ(persistence::RemoveStaleTemporaries(tmp.path()), static_cast<int>(gone.size()));
    for (const fs::path& p : gone) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    // A folder that does not exist gives 0 rather than an error.
    EXPECT_EQ(persistence::RemoveStaleTemporaries(tmp.path() / "missing"), 0);
}

}  // namespace
