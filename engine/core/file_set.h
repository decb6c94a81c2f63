// File sets: several files of one folder replaced together, so that after a crash at any instant
// the folder holds all of the new files or all of the old ones. Each new file is written and synced
// under a temporary name beside its own; a commit marker naming them is then written atomically;
// the files being replaced are linked into a backup folder; the temporary files are renamed over;
// the marker goes last. A start that finds the marker finishes the set; one that finds temporary
// files without it removes them.
#pragma once
#include <string>
#include <vector>

namespace engine::files {

struct SetFile {
  std::string name;  // inside the set's folder
  std::string bytes;
  // When not empty, a copy of the file being replaced is also kept beside it under this suffix
  // (numbered -2, -3... when that name is taken).
  std::string keepAsideSuffix;
};

// Replaces the files of `folder` as one set. The files they replace become the backup in
// `backupFolder` (which then holds the previous set). False (logged) when the set could not be
// committed; the folder then holds the old files.
bool CommitSet(const std::string& folder, const std::vector<SetFile>& files, const std::string& backupFolder);

// At start: finishes a set whose marker was written, and removes the temporary files of writes
// that never reached it (sets cut short, single writes killed part-way).
void FinishInterruptedSet(const std::string& folder, const std::string& backupFolder);

// The commit marker's name inside a set's folder.
inline constexpr const char* kSetMarkerName = ".set-commit";

}  // namespace engine::files
