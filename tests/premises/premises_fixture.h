// PremisesTest: a bare engine with a game controller (hands only), a HUD without elements, a view
// object carrying the interaction, and helpers for boxes and probe interactables.
#pragma once
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "premises/interactable_objects.h"
#include "premises/player_interaction.h"
#include "support/engine_test.h"
#include "ui/ui_controller.h"

namespace testing_support {

// An interactable that writes "NAME.Operation" into a shared journal.
class ProbeInteractable : public engine::Behaviour, public game::InteractableObjects {
 public:
  std::string label;
  // Not owned, and used without a null check, so it must be set before the first callback. Probe()
  // does that.
  std::vector<std::string>* journal = nullptr;
  void OnHoverItems() override { journal->push_back(label + ".OnHoverItems"); }
  void OnInteract() override { journal->push_back(label + ".OnInteract"); }
  void TurnOffOutline() override { journal->push_back(label + ".TurnOffOutline"); }
};

class PremisesTest : public EngineTest {
 protected:
  // The base set-up comes first because the objects below are created in its engine.
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* controller = engine().CreateObject("GameController");
    game = controller->AddComponent<game::GameController>();
    game->SetEnabled(false);  // hands only: no start-up
    hud = engine().CreateObject("UIController")->AddComponent<game::UIController>();
    hand = engine().CreateObject("Hand");
    game->parentOFPickedObj = hand;
    view = engine().CreateObject("View");
    view->transform().SetPosition({0, 1.5f, 0});
    interaction = view->AddComponent<game::PlayerInteraction>();
    // As a child of the view, the hand follows when LookAlong turns it.
    hand->transform().SetParent(&view->transform(), false);
  }

  // The size goes to the collider alone and the transform keeps its scale, so children of the box
  // are not stretched.
  engine::GameObject* Box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                          const std::string& tag = "Untagged") {
    engine::GameObject* o = engine().CreateObject(name);
    o->tag = tag;
    o->transform().SetPosition(position);
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
  }

  // All probes made here write into the one journal of the fixture, so a test can check the order
  // of calls across several objects, for example "a.TurnOffOutline" before "b.OnHoverItems". The
  // label tells them apart.
  ProbeInteractable* Probe(engine::GameObject* on, const std::string& label) {
    auto* probe = on->AddComponent<ProbeInteractable>();
    probe->label = label;
    probe->journal = &journal;
    return probe;
  }

  // Only the rotation changes; the view stays at height 1.5, so a level direction meets only boxes
  // that reach that height.
  void LookAlong(engine::Vec3 direction) { view->transform().SetRotation(engine::LookRotation(direction)); }

  // Plain pointers to objects that belong to the engine. They are null until SetUp has run and
  // must not be deleted by a test.
  game::GameController* game = nullptr;
  game::UIController* hud = nullptr;
  engine::GameObject* hand = nullptr;
  engine::GameObject* view = nullptr;
  game::PlayerInteraction* interaction = nullptr;
  std::vector<std::string> journal;
};

}  // namespace testing_support
