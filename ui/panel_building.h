// Helpers for panels built from templates: reaching a child by its index path, labels, buttons,
// and sizing a scrolled grid to the cards it holds.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/layout_group.h"

namespace game {

// The descendant reached by child indexes in turn; nullptr when any step is missing.
engine::Transform* ChildPath(engine::GameObject* object, std::initializer_list<int> path);
void SetChildLabel(engine::GameObject* object, int child, const std::string& text);
void SetClickable(engine::GameObject* button, bool clickable);
void SetShown(engine::GameObject* object, bool shown);
void OnClick(engine::GameObject* button, const engine::Object* owner, std::function<void()> action);

// Columns that fit a usable width: whole steps (cell + spacing), and one more when the last
// cell fits without the spacing after it. Never fewer than one.
int GridColumns(float usableWidth, float cellWidth, float spacingX);
// Sets the grid's height to its rows of cells plus the top padding; the width stays. Waits one
// frame first so the children added this frame count.
engine::Routine UpdateItemsScrollerPanel(engine::Ref<engine::GridLayoutGroup> grid);

}  // namespace game
