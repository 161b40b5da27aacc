#include "content/BundleSpriteInitializer.h"
#include "shell/BundleAssets.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

bool BundleSpriteInitializer::UpdateSprite()
{
    if (!m_Sprite)
        return false;
    auto atlas = LoadBundleAtlas(m_BundleName, m_Path + m_AtlasName);
    if (!atlas)
        return false;
    m_Sprite->SetSprite(*atlas, m_SpriteName);
    return true;
}

void BundleSpriteInitializer::Awake()
{
    if (!m_Sprite)
        return;
    // The result is ignored, so a failed load is not retried.
    UpdateSprite();
    Destroy();
}

QUILL_REGISTER_COMPONENT(BundleSpriteInitializer)

}
