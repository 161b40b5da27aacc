/*
 * Looks up a picture in a bundle and points the texture at it, either once from Awake or through a
 * direct UpdateTexture call.
 */
#include "content/BundleTextureInitializer.h"
#include "content/BundleAssets.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

bool BundleTextureInitializer::UpdateTexture()
{
    if (!m_Texture)
        return false;
    auto picture = LoadBundlePicture(m_BundleName, m_TexturePath + m_TextureName);
    if (!picture)
        return false;
    m_Texture->SetPath(*picture);
    return true;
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
