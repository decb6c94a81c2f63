// Anchor of the game library until the first subsystem lands here.
namespace game {
int ModuleAnchor() { return 0; }
}  // namespace game
