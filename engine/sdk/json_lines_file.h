// Appends records as JSON lines to a file in the persistent data folder (the desktop services' output).
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace engine::sdk {

// One compact JSON object per line, appended and logged; false (with a log line) when the file cannot be written.
bool AppendJsonLine(const std::string& fileName, const nlohmann::ordered_json& record);

}  // namespace engine::sdk
