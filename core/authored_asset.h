// Reading an authored JSON asset under the installed assets through the same field reader as scenes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace game {

// Reads the asset at `relativePath`; false (with a log line) when it is missing or malformed, in
// which case what `read` filled must be discarded by the caller.
bool ReadAuthoredAsset(const std::string& relativePath, const std::function<void(engine::FieldReader&)>& read);

// The ".json" files of an asset folder, by name, as paths relative to the installed assets.
std::vector<std::string> ListAuthoredAssets(const std::string& relativeFolder);

}  // namespace game
