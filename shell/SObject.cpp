/*
 * Shows and hides by switching the node's active state, doing nothing while unattached.
 */
#include "shell/SObject.h"

namespace game {

void SObject::Show()
{
    if (auto* node = CacheGameObject())
        node->SetActive(true);
}

void SObject::Hide()
{
    if (auto* node = CacheGameObject())
        node->SetActive(false);
}

}
