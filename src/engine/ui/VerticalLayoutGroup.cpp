/*
 * Measures and arranges children through the base class's line routines, passing both the same
 * spacing.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

Vector2 VerticalLayoutGroup::PreferredSize() { return LinePreferredSize(spacing, true); }

void VerticalLayoutGroup::Arrange() { ArrangeLine(spacing, true, controlChildWidth, childForceExpandHeight); }

}  // namespace engine::ui
