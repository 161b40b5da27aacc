#pragma once
// Grid: lays its children out in cells of a fixed size, from its node's origin: left to right then
// downwards (Horizontal), or top to bottom then rightwards (Vertical), with at most m_MaxPerLine
// cells per line (0: one line). Inactive children are skipped when m_HideInactive, else keep a cell.
// Lays out on Start and on Reposition(); call that after adding or showing children.
#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

namespace engine {

QUILL_ENUM(GridArrangement, Horizontal, Vertical)

class Grid : public Component {
    QUILL_CLASS(Grid, Component)
    QUILL_FIELDS(m_Arrangement, m_CellWidth, m_CellHeight, m_MaxPerLine, m_HideInactive)
public:
    void SetCellSize(float w, float h)
    {
        m_CellWidth = w;
        m_CellHeight = h;
    }
    void SetMaxPerLine(int n) { m_MaxPerLine = n; }
    void SetArrangement(GridArrangement a) { m_Arrangement = a; }
    void SetHideInactive(bool hide) { m_HideInactive = hide; }
    /// Places the children in their cells now.
    void Reposition();

protected:
    void Start() override { Reposition(); }

private:
    GridArrangement m_Arrangement { GridArrangement::Horizontal };
    float m_CellWidth { 200 };
    float m_CellHeight { 200 };
    int m_MaxPerLine { 0 };
    bool m_HideInactive { true };
};

}
