#pragma once
// Children in cells of `cellSize`, row by row from the top-left. The column
// count comes from the constraint: fixed columns, fixed rows, or as many as
// fit the group's inner width.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    Vector2 PreferredSize() override;
    // Columns for `count` children at the group's current width.
    int ColumnsFor(int count);
};

}  // namespace engine::ui
