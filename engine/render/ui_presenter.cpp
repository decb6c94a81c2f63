// Drawing of the UI model.
#include "engine/render/ui_presenter.h"

namespace engine {

void UiPresenter::Draw(ImDrawList&) {}

}  // namespace engine
