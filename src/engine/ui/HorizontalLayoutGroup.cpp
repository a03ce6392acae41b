/*
 * Hands the row's settings to the base class's shared line code, with its vertical flag false.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine::ui {

Vector2 HorizontalLayoutGroup::PreferredSize() { return LinePreferredSize(spacing, false); }

void HorizontalLayoutGroup::Arrange() { ArrangeLine(spacing, false, controlChildHeight, childForceExpandWidth); }

}  // namespace engine::ui
