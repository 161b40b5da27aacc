/*
 * Walks the node's children in order and gives each one a cell position computed from a running
 * index.
 */
#include "engine/ui/Grid.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

QUILL_REGISTER_COMPONENT(Grid)

void Grid::Reposition()
{
    Node* node = GetNode();
    if (!node)
        return;
    int index = 0;
    for (auto& child : node->Children()) {
        if (m_HideInactive && !child->ActiveSelf())
            continue;
        // With 3 per line, index 5 gives along 2, across 1: Horizontal with 200-unit cells places
        // it at (400, -200), Vertical at (200, -400).
        int along = m_MaxPerLine > 0 ? index % m_MaxPerLine : index;
        int across = m_MaxPerLine > 0 ? index / m_MaxPerLine : 0;
        int col = m_Arrangement == GridArrangement::Horizontal ? along : across;
        int row = m_Arrangement == GridArrangement::Horizontal ? across : along;
        Vec3 p = child->LocalPosition();
        child->SetLocalPosition({ col * m_CellWidth, -row * m_CellHeight, p.z });
        // Skipped children do not advance the index, so they leave no gap.
        ++index;
    }
}

}
