// File helpers: whole-file reads and atomic replacement (write beside, flush, rename over, sync the folder).
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

std::optional<std::string> ReadAll(const std::string& path);
// The whole of a regular file no larger than `maxBytes`; nothing, with the reason in `error`, for a
// folder, a pipe, a device or a larger file. Never blocks on a pipe with no writer.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& error);
bool Exists(const std::string& path);
// Replaces `path` with `bytes` so that a crash or a full disk leaves either the old file or the
// new one, never a torn one. False (with a log line) on failure; the old file is then untouched.
bool WriteAtomic(const std::string& path, std::string_view bytes);

// The stages of WriteAtomic, for writers that replace several files at once.
// Writes and flushes `bytes` to a new temporary file beside `path`, named so that no other
// writer (thread or process) can share it; its name, or nothing (logged) on failure.
std::optional<std::string> WriteTemporary(const std::string& path, std::string_view bytes);
// Renames the temporary file over `path`; on failure (logged) the temporary file is removed.
bool Replace(const std::string& temporary, const std::string& path);
// Flushes a folder's entries, so that renames into it survive a power cut.
bool SyncFolder(const std::string& folder);
std::string FolderOf(const std::string& path);

// The first of `suffix`, `suffix`-2, `suffix`-3... under which no file beside `path` exists, so a
// copy set aside never replaces an earlier one.
std::string FreeAsideSuffix(const std::string& path, const std::string& suffix);
// Moves a file aside under `suffix` (e.g. ".damaged"), replacing an older one of that name.
bool MoveAside(const std::string& path, const std::string& suffix);
// The same, but leaves the file in place too.
bool CopyAside(const std::string& path, const std::string& suffix);
std::string Join(const std::string& a, const std::string& b);

// Called before every file operation of a write: true makes it fail (the test hook below). With
// LARKFIELD_KILL_AT_FILE_OP=N in the environment the process kills itself at the Nth operation,
// so crash tests can stop a run at each point of a save in turn.
bool BeforeOperation(std::string_view stage);

// Tests: called before each stage of a write ("open", "write", "flush", "rename", "sync folder");
// returning true makes that stage fail as a full disk would. May be called from the writer thread.
void SetWriteFaultForTesting(std::function<bool(std::string_view stage)> fault);

}  // namespace engine::files
