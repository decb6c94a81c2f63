// The small steps the counter computer's serving flows and identity check share: HUD and tutorial
// calls, screen switches, the counting machine's display, rewards' shares and turning a visitor away.
#pragma once
#include <string>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

class BankCustomer;
class BankReceptionComputer;
class BankReceptionUI;

namespace serving_steps {

BankReceptionUI* Hud();
void Tutorial(const std::string& task, const std::string& subTask, const std::string& area);
void Show(const engine::Ref<engine::GameObject>& screen, bool shown);
void SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value);
// Shows one work screen (account opening, deposit or payout) and hides the others, the idle and
// the no-signal screens.
void ShowOnly(BankReceptionComputer& computer, const engine::Ref<engine::GameObject>& screen);
// The desk's counting machine display, held by the deposit note stack.
void SetCountingDisplay(BankReceptionComputer& computer, const std::string& value);
// amount x percent / 100, truncated toward zero, kept in 32 bits.
int Share(int amount, int percent);
// The visitor's authored reaction marker (its child 1) shown, with its effect played.
void ShowRefusalMarker(BankCustomer& customer);
// A payout counted right: the tray slot the notes came from emptied, the count stopped, the
// visitor sent out with the note in hand, the sounds, the reward and the visitor counts.
void CompletePayout(BankReceptionComputer& computer);
// HUD confirm button hidden, the visitor turned away and forgotten, the button sound played.
void TurnAway(BankReceptionComputer& computer);

}  // namespace serving_steps
}  // namespace game
