/*
 * Adds a dimming curtain and tap handling to the pooled illustration slot. UpdateUI raises the
 * curtain for a cut scene and fits the collider to the picture, DisposeObject lowers it again, and
 * a tap is passed to the story manager. IsUnderPointer searches the current scene for slots, so a
 * caller needs no slot of its own to ask.
 */
#include "story/UIIllustSlot.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Widget.h"
#include "story/StoryManager.h"

namespace game {

void UIIllustSlot::UpdateUI(const VNIllustData& data)
{
    UIBaseIllustSlot::UpdateUI(data);
    auto* story = StoryManager::HasInstance() ? StoryManager::Instance() : nullptr;
    if (story && data.TYPE == VNIllustData::kTYPE::CutScene && story->IllustLayer())
        story->ShowShadowCurtain(story->IllustLayer());
    // Sized after the base update, so the touch area follows the widget as this illustration
    // leaves it.
    if (m_BoxCollider)
        if (auto* widget = CacheGameObject()->GetComponent<engine::Widget>())
            m_BoxCollider->SetSize({ widget->Width(), widget->Height() });
}

void UIIllustSlot::DisposeObject()
{
    if (StoryManager::HasInstance())
        StoryManager::Instance()->HideShadowCurtain();
    UIBaseIllustSlot::DisposeObject();
}

void UIIllustSlot::OnTouchIllust()
{
    if (!StoryManager::HasInstance())
        return;
    auto* story = StoryManager::Instance();
    if (story->Auto() != kAUTO::None || !story->IsPlay())
        return;
    // This tap only completes the direction; moving on takes another one.
    if (story->IsEnableDirection()) {
        story->StoryFinishDirection();
        return;
    }
    if (!story->MoveToNext(false))
        story->FinishEpisode(VNStoryData::kESCAPE::None, false);
}

bool UIIllustSlot::IsUnderPointer()
{
    engine::Scene* scene = engine::Scene::Current();
    if (!scene)
        return false;
    const engine::Vec2 size = engine::Renderer::CurrentScreenSize();
    const engine::Vec2 pointer = engine::Input::PointerPosition();
    for (UIIllustSlot* slot : scene->FindComponents<UIIllustSlot>()) {
        if (!slot->m_BoxCollider || !slot->m_BoxCollider->Enabled() || !slot->CacheGameObject()->ActiveInHierarchy())
            continue;
        // Each slot is tested through the camera carrying its own tag; without that camera it
        // counts as not hit.
        engine::Node* tagged = scene->FindWithTag(slot->kCAMERA_TAG);
        auto* camera = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
        if (camera && slot->m_BoxCollider->HitTest(camera->WorldToScreen(int(size.x), int(size.y)), pointer))
            return true;
    }
    return false;
}

QUILL_REGISTER_COMPONENT(UIIllustSlot)

}
