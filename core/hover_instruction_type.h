// HoverInstructionType: the icon beside the crosshair's hover label (Unknown: none).
#pragma once

namespace game {

enum class HoverInstructionType { Unknown = -1, General = 0, Warning = 1, Tools = 2, GameStore = 3 };

}  // namespace game
