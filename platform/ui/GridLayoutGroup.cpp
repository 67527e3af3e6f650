/*
 * Lays children out in equal cells. The two Calculate passes turn the child count and the
 * constraint into the sizes the group asks for, and SetCellsAlongAxis then applies the cells. The
 * horizontal steps have to come before the vertical ones: a flexible grid derives its row count
 * from the width its rectangle already has. Positions on both axes are written in the vertical
 * step, when width and height are both known.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFieldCodecs.h"
#include "platform/ui/VectorAxis.h"

namespace engine {

namespace {
// Rows (or columns) needed for `count` cells at `per` a row; `per` may be huge (zero-sized
// cells fit without limit), so no sum that could overflow.
int CeilDiv(int count, int per) {
    // 7 cells at 3 a row give 2 + 1 = 3 rows; 5 cells at INT_MAX give 0 + 1 = 1, where the usual
    // (count + per - 1) / per would overflow.
    return per <= 0 ? count : count / per + (count % per != 0 ? 1 : 0);
}
}  // namespace

// An equal value returns without SetDirty, so assigning the same size repeatedly requests no new
// layout.
void GridLayoutGroup::setCellSize(Vector2 v) {
    if (!(v == cellSize_)) {
        cellSize_ = v;
        SetDirty();
    }
}

void GridLayoutGroup::setSpacing(Vector2 v) {
    if (!(v == spacing_)) {
        spacing_ = v;
        SetDirty();
    }
}

void GridLayoutGroup::setStartCorner(GridCorner v) {
    startCorner_ = v;
    SetDirty();
}

void GridLayoutGroup::setStartAxis(GridAxis v) {
    startAxis_ = v;
    SetDirty();
}

void GridLayoutGroup::setConstraint(GridConstraint v) {
    constraint_ = v;
    SetDirty();
}

void GridLayoutGroup::setConstraintCount(int v) {
    // The layout passes clamp to 1 again, because the registered field points straight at the
    // member and does not go through this setter.
    constraintCount_ = std::max(1, v);
    SetDirty();
}

// n cells take n sizes but only n - 1 gaps, so one spacing is added to the space before dividing
// by size plus spacing. With 320 wide, no padding, cells of 100 and spacing 10, that is 330 / 110
// = 3 columns. The 0.001 keeps an exact fit from rounding down to one less, and a group too small
// for a single cell still gets 1.
int GridLayoutGroup::CellsThatFit(float space, int axis) const {
    const float step = ui::Get(cellSize_, axis) + ui::Get(spacing_, axis);
    if (step <= 0.0f) {
        return INT_MAX;
    }
    const float padding =
        static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    return std::max(
        1,
        static_cast<int>(std::floor((space - padding + ui::Get(spacing_, axis) + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base pass runs before the children are counted; the vertical pass reads the same list
    // without repeating it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    const int fixed = std::max(1, constraintCount_);
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = fixed;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, fixed);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // give ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    }
    const float padding = static_cast<float>(padding_.horizontal());
    // Every column is counted with a gap and the surplus one is taken off again: 4 columns of 100
    // with spacing 10 ask for 440 - 10 = 430 plus padding.
    SetLayoutInputForAxis(
        padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
        padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x,
        -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    const int fixed = std::max(1, constraintCount_);
    int minRows = 0;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minRows = CeilDiv(count, fixed);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minRows = fixed;
    } else {
        // Uses the current width, so the rectangle must have been given its width first. 7
        // children in 3 columns need 3 rows. INT_MAX means cells take no room along the row, and
        // all children go into one row.
        const int columns = CellsThatFit(rectTransform().rect().width, 0);
        minRows = CeilDiv(count, columns == INT_MAX ? std::max(1, count) : columns);
    }
    const float space = static_cast<float>(padding_.vertical()) +
                        (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Widths first: the cell size, which the vertical pass keeps.
        for (RectTransform* child : children) {
            // Both anchors sit on the parent's top left corner, which makes sizeDelta the child's
            // actual size.
            child->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child->setSizeDelta(cellSize_);
        }
        return;
    }
    const auto [cellsX, cellsY] = CellCounts(count);
    // Splits the enum value into two bits, right and lower: UpperRight (1) gives 1 and 0,
    // LowerLeft (2) gives 0 and 1. The numbering of GridCorner must keep this pattern.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    const int clampedCount = std::max(1, count);
    // perMainAxis is how many cells fill before the next line starts, while actualX and actualY
    // are the cells really occupied. 5 children with room for 4 by 4, filled by rows, occupy 4 by
    // 2, and that smaller block is what gets aligned.
    if (startAxis_ == GridAxis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, clampedCount);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, clampedCount);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 4 per row, child 4 lands at x = 0, y = 1; from a right corner x becomes 4 - 1 - 0 =
        // 3. Mirroring uses the occupied counts, so it stays inside the block even when
        // perMainAxis is INT_MAX.
        int x = startAxis_ == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis_ == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) {
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

std::pair<int, int> GridLayoutGroup::CellCounts(int count) const {
    const int fixed = std::max(1, constraintCount_);
    if (constraint_ == GridConstraint::FixedColumnCount) {
        // The other side stays at 1 up to a full line, also without children, where CeilDiv would
        // give 0.
        return {fixed, count > fixed ? CeilDiv(count, fixed) : 1};
    }
    if (constraint_ == GridConstraint::FixedRowCount) {
        return {count > fixed ? CeilDiv(count, fixed) : 1, fixed};
    }
    const Vector2 size = rectTransform().rect().size();
    return {CellsThatFit(size.x, 0), CellsThatFit(size.y, 1)};
}

void GridLayoutGroup::RegisterType() {
    TypeRegistry::Instance()
        .Component<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", ui::MemberOf<GridLayoutGroup>(&GridLayoutGroup::padding_))
        .Field("childAlignment", ui::MemberOf<GridLayoutGroup>(&GridLayoutGroup::childAlignment_))
        .Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("startCorner", &GridLayoutGroup::startCorner_)
        .Field("startAxis", &GridLayoutGroup::startAxis_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

}  // namespace engine
