#pragma once
// BundleSpriteInitializer: placed on a sprite in a template whose atlas comes with the content bundles.
// When it is created with its sprite set, it gives the sprite the atlas m_Path + m_AtlasName of bundle
// m_BundleName and the sprite name m_SpriteName, then removes itself. A missing atlas is logged and
// leaves the sprite as the template made it. Without a sprite it does nothing and stays.
#include "data/GameCodes.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"
#include <string>

namespace game {

class BundleSpriteInitializer : public SObject {
    QUILL_CLASS(BundleSpriteInitializer, SObject)
    QUILL_FIELDS(m_Sprite, m_BundleName, m_Path, m_AtlasName, m_SpriteName)
public:
    engine::Ref<engine::Sprite> m_Sprite;
    kBUNDLE m_BundleName { kBUNDLE::Atlas };
    /// Folder of the atlas inside the bundle, ending in '/' ("Atlas/").
    std::string m_Path;
    std::string m_AtlasName;
    std::string m_SpriteName;

    /// Fills the sprite from the bundle; false (sprite unchanged) when there is no sprite or atlas.
    bool UpdateSprite();
    void DisposeObject() override { }

protected:
    void Awake() override;
};

}
