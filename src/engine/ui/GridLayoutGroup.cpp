/*
 * Lays children out in equal cells, row by row. ColumnsFor settles the column count, from which
 * PreferredSize and Arrange derive the rows, so the size asked for and the placement agree while
 * the width stays the same.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int GridLayoutGroup::ColumnsFor(int count) {
    if (count <= 0) return 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: return std::max(constraintCount, 1);
        case Constraint::FixedRowCount: {
            const int rows = std::max(constraintCount, 1);
            // Rounds up so the rows never exceed the limit: 7 children in 3 rows need (7 + 2) / 3
            // = 3 columns.
            return std::max((count + rows - 1) / rows, 1);
        }
        case Constraint::Flexible: break;
    }
    const float innerW = rectTransform()->rect().width - padding.left - padding.right;
    // The last column needs no gap after it, so one spacing is added to the width: 340 wide with
    // cells of 100 and gaps of 20 gives 360 / 120 = 3. The 0.001 keeps an exact fit from being
    // rounded down.
    const int fit = static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::clamp(fit, 1, count);
}

Vector2 GridLayoutGroup::PreferredSize() {
    const int n = static_cast<int>(LayoutChildren().size());
    const int cols = ColumnsFor(n);
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const int shownCols = std::min(cols, std::max(n, 1));
    return {padding.left + padding.right + static_cast<float>(shownCols) * cellSize.x +
                static_cast<float>(std::max(shownCols - 1, 0)) * spacing.x,
            padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                static_cast<float>(std::max(rows - 1, 0)) * spacing.y};
}

void GridLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    const int n = static_cast<int>(kids.size());
    const int cols = ColumnsFor(n);
    const int rows = (n + cols - 1) / cols;
    const UiRect r = rectTransform()->rect();
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    const int usedCols = std::min(cols, n);
    const float blockW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // The block is aligned as a whole, so a part-filled last row starts at the first column. With
    // 340 inside, a block of 220 and AlignX() at 0.5, it starts 60 past the padding.
    const float x0 = padding.left + (innerW - blockW) * AlignX();
    const float y0 = padding.top + (innerH - blockH) * AlignY();
    for (int i = 0; i < n; ++i) {
        const int c = i % cols, row = i / cols;
        Place(kids[static_cast<size_t>(i)], x0 + static_cast<float>(c) * (cellSize.x + spacing.x),
              y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace engine::ui
