#pragma once
// A save killed between writing its temporary file and the rename leaves the
// temporary beside the file (".<name>.tmp-<process>-<count>"). At start the
// game removes those of its own folders in the data folder, except the ones of
// a process still running (another copy of the game may be saving).

#include <filesystem>
#include <string>

namespace persistence {

// The folders of the data folder the game writes: the folder itself, "Saves",
// "Saves/Slot Thumbnails" and "Levels". Answers how many were removed; says so
// on the log for each.
int RemoveStaleTemporaries(const std::filesystem::path& dataRoot);

// Whether `name` is one of the safe writer's temporary names; gives the
// process that wrote it.
bool IsTemporaryName(const std::string& name, long& process);

}  // namespace persistence
