/*
 * Checks the index against the settings count before the lookup, so callers must handle -1 as no
 * type.
 */
#include "core/nav_agent_types.h"

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"

namespace game {

int NavAgentTypeAt(int index) {
  if (index < 0 || index >= engine::NavMesh::GetSettingsCount()) {
    engine::log::Error("Invalid Agent Index!");
    return -1;
  }
  return engine::NavMesh::GetSettingsByIndex(index).agentTypeID;
}

}  // namespace game
