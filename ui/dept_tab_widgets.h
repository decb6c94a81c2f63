// The department buttons and panels both staff tabs of the management panel build from templates.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/template_ref.h"
#include "engine/ui/sprite.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game {

// Child `index` of `o`, or nullptr.
engine::GameObject* ChildAt(engine::GameObject* o, int index);
// Image `look` of `sprites` on the button and colour `look` on its name text (child 0).
void SetDeptButtonLook(engine::GameObject* button, const std::vector<engine::Sprite>& sprites,
                       const std::vector<engine::Color>& colors, size_t look);
// A department button named `name` under `parent`, its name text set, pressing it running `onPress`.
engine::GameObject* MakeDeptButton(const engine::TemplateRef& templ, engine::GameObject* parent, const std::string& name,
                                   const std::string& label, const engine::Behaviour* owner, std::function<void()> onPress);
// A department panel: child 0 its scroll list (viewport, then the content holding the entries),
// child 1 the note shown while it has none.
engine::GameObject* MakeDeptPanel(const engine::TemplateRef& templ, engine::GameObject* parent, const std::string& name);
engine::GameObject* DeptPanelEntries(engine::GameObject* panel);
// Shows the list when `count` > 0 and the empty note otherwise.
void ShowDeptPanelCount(engine::GameObject* panel, int count);

}  // namespace game
