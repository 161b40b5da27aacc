#include "screens/UIEndingIllust.h"
#include "data/Constants.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaLinks.h"
#include "shell/Installed.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/UIFade.h"

namespace game {

QUILL_REGISTER_COMPONENT(UIEndingIllust)

std::string UIEndingIllust::IllustPath(int32_t characterIndex) const
{
    // Codes start at 2, so code 2 reads entry 0 and code 5 entry 3. A code below 2 wraps to a huge
    // index here, which the next test rejects.
    const size_t slot = size_t(characterIndex - 2);
    if (characterIndex < 2 || slot >= m_ListOfIllustName.size() || m_ListOfIllustName[slot].empty())
        return {};
    return "Textures/Illust/" + m_ListOfIllustName[slot];
}

void UIEndingIllust::UpdateUI(int32_t characterIndex, std::string_view storyName)
{
    if (characterIndex == 1) {
        Finish();
        return;
    }
    const std::string path = IllustPath(characterIndex);
    if (path.empty())
        engine::Log::Error("UIEndingIllust::UpdateUI - no ending illustration for character {} (episode {})", characterIndex, storyName);
    else
        m_Picture = StoryPicture::Load(engine::EnumName(kBUNDLE::Illust), path);
    if (engine::Texture* texture = m_Texture.Get())
        m_Picture.ShowIn(*texture);
}

void UIEndingIllust::OnTouchConfirm()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    engine::Ref<UIEndingIllust> self(this);
    GameManager::Instance()->Push<UIFade>(Constants::kPREFAB_UI_COMMON_FADE, [self] {
        if (UIEndingIllust* s = self.Get())
            s->Finish();
    });
}

void UIEndingIllust::Finish()
{
    GameManager::Instance()->Pop(this);
    if (MetaLinks* links = Installed<MetaLinks>::Get())
        links->ReturnToTitle();
    else
        engine::Log::Warning("UIEndingIllust::Finish - nothing returns the game to the title screen");
}

void UIEndingIllust::DisposeObject()
{
    // The texture lets go of the picture before m_Picture is reset.
    if (engine::Texture* texture = m_Texture.Get())
        texture->SetTexture(nullptr);
    m_Picture = {};
    SLayer::DisposeObject();
}

}
