#include "story/UILogSlot.h"
#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/SpriteManager.h"
#include "story/StoryAtlases.h"
#include "story/StoryManager.h"
#include "text/TextManager.h"
#include <algorithm>

namespace game {

namespace {
// Parts of the slot are optional, so a missing widget is skipped.
void Place(engine::Widget* widget, engine::Vec3 pos)
{
    if (widget)
        widget->GetNode()->SetLocalPosition(pos);
}
}

void UILogSlot::UpdateUI(int index, const VNScriptData& data)
{
    m_Data = data;
    const int32_t code = data.NAME_CODE;
    const bool other = code >= 2;
    // 1. The name, and the line's colour by whether someone speaks.
    if (m_LabelOfName) {
        m_LabelOfName->GetNode()->SetActive(code != 0);
        std::string name;
        if (code == 1) {
            const UserData* user = DataManager::Instance()->UserData();
            name = user ? user->Name() : std::string();
        } else if (code != 0) {
            name = TextManager::Instance().GetBundleText(code);
            if (name.empty())
                name = TextManager::Instance().GetLocalText(code);
        }
        m_LabelOfName->SetText(name);
        m_LabelOfName->SetPivot(other ? engine::Vec2 { 0, 0.5f } : engine::Vec2 { 1, 0.5f });
        Place(m_LabelOfName.Get(), other ? kLEFT_NAME_POSITION : kRIGHT_NAME_POSITION);
    }
    // 2. The line as the script player gives it (the player's name already put in).
    if (m_LabelOfScript) {
        m_LabelOfScript->SetText(StoryManager::Instance()->GetText(index));
        m_LabelOfScript->SetColor(code != 0 ? m_ColorOfDefaultLog : m_ColorOfMonolog);
        m_LabelOfScript->SetPivot(other ? engine::Vec2 { 0, 1 } : engine::Vec2 { 1, 1 });
        Place(m_LabelOfScript.Get(), other ? kLEFT_SCRIPT_POSITION : kRIGHT_SCRIPT_POSITION);
    }
    // 3. The face chip of another speaker, at most m_FaceChipWidth wide.
    if (m_SpriteOfFace) {
        m_SpriteOfFace->GetNode()->SetActive(other);
        if (other) {
            SpriteManager::UpdateAtlas(*m_SpriteOfFace, SpriteManager::kFACE_CHIP_ATLAS_NAME, StoryAtlasSource());
            m_SpriteOfFace->SetSpriteName(SpriteManager::ItemSpriteName(code));
            if (m_SpriteOfFace->MakePixelPerfect() && m_SpriteOfFace->Width() > m_FaceChipWidth) {
                const float scale = m_FaceChipWidth / m_SpriteOfFace->Width();
                m_SpriteOfFace->SetSize(m_FaceChipWidth, m_SpriteOfFace->Height() * scale);
            }
        }
        Place(m_SpriteOfFace.Get(), other ? kLEFT_FACE_POSITION : kRIGHT_FACE_POSITION);
    }
    if (m_SpriteOfFrame) {
        m_SpriteOfFrame->GetNode()->SetActive(other);
        Place(m_SpriteOfFrame.Get(), kLEFT_FACE_POSITION);
    }
    // 4-5. The box round the line, mirrored for the player.
    const engine::Vec2 printed = m_LabelOfScript ? m_LabelOfScript->PrintedSize() : engine::Vec2 {};
    const float textWidth = m_LabelOfScript ? m_LabelOfScript->Width() : 0;
    if (m_SpriteOfScriptBox) {
        m_SpriteOfScriptBox->SetSprite(kLOG_ATLAS, std::string(SpriteManager::ScriptLogName(code == 1 ? 1 : 0)));
        m_SpriteOfScriptBox->SetSize(textWidth + 2 * kBOX_PADDING, printed.y + 2 * kBOX_PADDING);
        m_SpriteOfScriptBox->SetPivot(other ? engine::Vec2 { 0, 1 } : engine::Vec2 { 1, 1 });
        const engine::Vec3 at = other ? kLEFT_SCRIPT_POSITION : kRIGHT_SCRIPT_POSITION;
        Place(m_SpriteOfScriptBox.Get(), { at.x + (other ? -kBOX_PADDING : kBOX_PADDING), at.y + kBOX_PADDING, 0 });
        m_SpriteOfScriptBox->GetNode()->SetLocalScale({ code == 1 ? -1.f : 1.f, 1, 1 });
    }
    if (m_SpriteOfDeco)
        Place(m_SpriteOfDeco.Get(), other ? kLEFT_DECO_POSITION : kRIGHT_DECO_POSITION);
    // 6. The collider spans the game screen's width; its height stacks the list.
    if (m_BoxCollider) {
        const float face = other && m_SpriteOfFace ? m_SpriteOfFace->Height() : 0;
        const float height = std::max(printed.y + 2 * kBOX_PADDING, face) + m_SpaceHeight;
        const float width = GameManager::HasInstance() ? GameManager::Instance()->GameScreenSize().x : 720.f;
        m_BoxCollider->SetSize({ width > 0 ? width : 720.f, height });
        m_BoxCollider->SetCenter({ 0, -height / 2 + kBOX_PADDING });
    }
    Show();
}

void UILogSlot::DisposeObject()
{
    // The line is dropped before the slot goes back, so the pool holds no old text.
    m_Data = {};
    if (auto* pool = PoolManager::Instance())
        pool->Push<UILogSlot>(this);
}

QUILL_REGISTER_COMPONENT(UILogSlot)

}
