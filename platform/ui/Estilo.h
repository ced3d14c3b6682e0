#pragma once
#include "platform/ui/Fontes.h"

namespace ui {

// The program's look: one style and palette for every screen, and the
// fonts the screens name (SubstituiFontes).
void AplicaEstilo();

} // namespace ui
