#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start
// corner; the number of columns or rows may be fixed, else it follows the group's width.
#include <utility>

#include "platform/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup final : public LayoutGroup {
  public:
    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 v);
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 v);
    GridCorner startCorner() const { return startCorner_; }
    void setStartCorner(GridCorner v);
    GridAxis startAxis() const { return startAxis_; }
    void setStartAxis(GridAxis v);
    GridConstraint constraint() const { return constraint_; }
    void setConstraint(GridConstraint v);
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void setConstraintCount(int v);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    std::string typeName() const override { return "GridLayoutGroup"; }
    static void RegisterType();

  private:
    void SetCellsAlongAxis(int axis);
    int CellsThatFit(float space, int axis) const;
    // Columns and rows the grid has room for, before clamping to the number of cells.
    std::pair<int, int> CellCounts(int count) const;

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
