// LinkUiComponents: keeps the UI, input-control and animator types in any program that uses the
// UI, so scene files can name them even where no code does.
#pragma once

namespace engine {

void LinkUiComponents();

}  // namespace engine
