// File helpers: whole-file reads and atomic replacement (write beside, flush, rename over).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

std::optional<std::string> ReadAll(const std::string& path);
bool Exists(const std::string& path);
// Replaces `path` with `bytes` so that a crash or a full disk leaves either the old file or the
// new one, never a torn one. False (with a log line) on failure; the old file is then untouched.
bool WriteAtomic(const std::string& path, std::string_view bytes);
// Moves a file aside under `suffix` (e.g. ".damaged"), replacing an older one of that name.
bool MoveAside(const std::string& path, const std::string& suffix);
std::string Join(const std::string& a, const std::string& b);

// Tests: called before each stage of WriteAtomic ("open", "write", "flush", "rename"); returning
// true makes that stage fail as a full disk would.
void SetWriteFaultForTesting(std::function<bool(std::string_view stage)> fault);

}  // namespace engine::files
