#pragma once
// UILobbyPackageIcon: an offer icon of the lobby page (the special deal, the date package). No offer is
// assigned to it in this game, so it keeps the look its layout gives it (picture and caption); touching
// it opens the offer's web page, an address set in the layout, in the system browser.
#include "data/ShopData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"
#include <optional>
#include <string>

namespace game {

class UILobbyPackageIcon : public SObject {
    QUILL_CLASS(UILobbyPackageIcon, SObject)
    QUILL_FIELDS(m_RootOfIcon, m_SpriteOfIcon, m_LabelOfDesc, m_URL)
    QUILL_METHODS(OnTouch)
public:
    engine::Ref<engine::Node> m_RootOfIcon;
    engine::Ref<engine::Sprite> m_SpriteOfIcon;
    engine::Ref<engine::Label> m_LabelOfDesc;
    /// The offer's web page; only http(s) addresses are opened.
    std::string m_URL;

    /// Opens the offer's web page; an empty or non-web address is logged and opens nothing.
    void OnTouch();
    /// The offer shown (none: the icon keeps its layout's look).
    const std::optional<ShopData>& Data() const { return m_Data; }
    void DisposeObject() override { }

private:
    std::optional<ShopData> m_Data;
};

}
