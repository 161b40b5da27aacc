#pragma once
// The texts of the toasts showing now: the labels of the active toast layers under a UI root, oldest
// first (the pooled toasts live there while they show).
#include "engine/scene/Node.h"
#include "shell/UIToast.h"
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> ShownToasts(const engine::Node& uiRoot)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < uiRoot.ChildCount(); ++i)
        if (auto* t = uiRoot.Child(i)->GetComponent<game::UIToast>(); t && uiRoot.Child(i)->ActiveSelf() && t->m_LabelText)
            out.push_back(t->m_LabelText->Text());
    return out;
}

}
