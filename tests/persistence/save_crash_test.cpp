// A save killed at any moment leaves the slot as it was before that save or as
// that save wrote it, never a broken file: a child process saves the progress
// over and over and is killed with SIGKILL at a different moment each round.

#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "data_folder_fixture.hpp"
#include "engine/storage/safe_file.hpp"

namespace {

using SaveCrash = DataFolderTest;

int SlotTurnOnDisk(const std::filesystem::path& file) {
    const std::optional<engine::Bytes> sealed = engine::ReadFileBytes(file);
    if (!sealed) throw std::runtime_error("the progress file is gone");
    const engine::Bytes plain = FileIO::DecryptBlob(*sealed, FileIO::kDefaultSaveKey);
    const std::unique_ptr<PlayerProgress> p = PlayerProgress::FromXml(plain);
    if (!p->saveSlots[0]) throw std::runtime_error("slot 0 is empty");
    return p->saveSlots[0]->WorldMapTurnCount;
}

TEST_F(SaveCrash, AKilledSaveLeavesTheOldOrTheNewSlot) {
    PlayerProgress& p = PlayerProgress::Instance();
    // Big enough that one save takes a while, so kills land inside saves.
    for (int i = 0; i < 20000; ++i)
        p.fininshedUserGeneratedLevels->push_back("a campaign of the player's, number " +
                                                  std::to_string(i));
    p.saveSlots[0] = WorldMapProgressSaveSlot{};
    p.saveSlots[0]->WorldMapTurnCount = 0;
    PlayerProgress::Save();
    const std::filesystem::path file = Saves("progress.sav");

    std::set<int> written = {0};
    int changed = 0;
    for (int round = 1; round <= 30; ++round) {
        const int before = SlotTurnOnDisk(file);
        // The child tells over a pipe each time a save is whole; the kill comes a
        // little after one of them, so it lands inside a later save however busy
        // the machine is.
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            for (int gen = 1; gen <= 400; ++gen) {
                p.saveSlots[0]->WorldMapTurnCount = round * 1000 + gen;
                PlayerProgress::Save();
                const char one = 1;
                if (write(done[1], &one, 1) != 1) _exit(1);
            }
            _exit(0);
        }
        close(done[1]);
        for (int whole = 0; whole < 1 + round % 3;) {
            char one = 0;
            const ssize_t got = read(done[0], &one, 1);
            if (got == 1)
                ++whole;
            else if (got == 0 || errno != EINTR)
                break;
        }
        usleep(static_cast<useconds_t>(round * 700));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(done[0]);
        int after = -1;
        ASSERT_NO_THROW(after = SlotTurnOnDisk(file)) << "round " << round;
        // The old record, or one the child wrote whole.
        EXPECT_TRUE(after == before || (after / 1000 == round && after % 1000 >= 1))
            << "round " << round << ": " << after;
        if (after != before) ++changed;
        written.insert(after);
    }
    EXPECT_GT(changed, 0) << "no save finished before its kill: the rounds test nothing";
}

}  // namespace
