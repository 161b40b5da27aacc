#pragma once
// BundleTextureInitializer: placed on a texture in a template whose picture comes with the content
// bundles. When it is created with its texture set, it shows the picture m_TexturePath + m_TextureName
// (".png") of bundle m_BundleName, then removes itself. A missing picture is logged and leaves the
// texture as the template made it. Without a texture it does nothing and stays.
#include "data/GameCodes.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Texture.h"
#include "shell/SObject.h"
#include <string>

namespace game {

class BundleTextureInitializer : public SObject {
    QUILL_CLASS(BundleTextureInitializer, SObject)
    QUILL_FIELDS(m_Texture, m_BundleName, m_TexturePath, m_TextureName)
public:
    engine::Ref<engine::Texture> m_Texture;
    kBUNDLE m_BundleName { kBUNDLE::BG };
    /// Folder of the picture inside the bundle, ending in '/' ("Textures/BG/").
    std::string m_TexturePath;
    std::string m_TextureName;

    /// Fills the texture from the bundle; false (texture unchanged) when there is no texture or picture.
    bool UpdateTexture();
    void DisposeObject() override { }

protected:
    void Awake() override;
};

}
