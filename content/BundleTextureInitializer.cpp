#include "content/BundleTextureInitializer.h"
#include "shell/SpriteManager.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

bool BundleTextureInitializer::UpdateTexture()
{
    if (!m_Texture)
        return false;
    return SpriteManager::UpdateTexture(*m_Texture, m_BundleName, m_TexturePath + m_TextureName);
}

void BundleTextureInitializer::Awake()
{
    if (!m_Texture)
        return;
    // The result is ignored, so a failed lookup is not retried.
    UpdateTexture();
    Destroy();
}

QUILL_REGISTER_COMPONENT(BundleTextureInitializer)

}
