// UiPanel, UiLabel and UiField live in core/ so that every game folder may use them; this header
// keeps the HUD's own include working.
#pragma once
#include "core/ui_label.h"
