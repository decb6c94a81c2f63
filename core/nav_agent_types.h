// The agent type of an entry of the navigation settings, as walkers of the game pick theirs.
#pragma once

namespace game {

// The agent type id of the navigation settings at `index`; outside the settings it logs
// "Invalid Agent Index!" and gives -1.
int NavAgentTypeAt(int index);

}  // namespace game
