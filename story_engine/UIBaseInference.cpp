/*
 * Turns a pointer release into a call of OnSelected: Update scales the pointer into game-screen
 * units, HitTest searches the list held by UpdateUI, and a miss reports nothing.
 */
#include "story_engine/UIBaseInference.h"
#include "engine/input/Input.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"

namespace game {

QUILL_REGISTER_COMPONENT(UIBaseInference)

void UIBaseInference::UpdateUI(const std::string& imageName, const std::vector<VNInferenceData>& list)
{
    m_List = list;
    m_IsEnableDirection = true;
    Show();
}

void UIBaseInference::DisposeObject()
{
    m_List.clear();
    // clear() alone keeps the capacity, so the storage is asked back too.
    m_List.shrink_to_fit();
    UIBaseVNLayer::DisposeObject();
}

engine::Vec2 UIBaseInference::ToGameScreen(engine::Vec2 pointer, engine::Vec2 deviceSize, engine::Vec2 gameSize)
{
    if (deviceSize.x <= 0 || deviceSize.y <= 0)
        return {};
    // Each axis scales on its own: with a device 1920 wide and a game screen 1280 wide, x = 960
    // becomes 640.
    return { gameSize.x / deviceSize.x * pointer.x, gameSize.y / deviceSize.y * pointer.y };
}

std::optional<int> UIBaseInference::HitTest(engine::Vec2 point) const
{
    // List order decides overlaps. X = 100 with WIDTH = 50 takes 100 but not 150.
    for (const VNInferenceData& area : m_List)
        if (float(area.X) <= point.x && point.x < float(area.X + area.WIDTH) && float(area.Y) <= point.y && point.y < float(area.Y + area.HEIGHT))
            return area.INDEX;
    return std::nullopt;
}

void UIBaseInference::Update()
{
    // Once per frame: a fixed-rate test would report one release once per fixed step of the frame.
    if (!engine::Input::PointerUp())
        return;
    auto* gm = GameManager::Instance();
    if (!gm)
        return;
    if (auto index = HitTest(ToGameScreen(engine::Input::PointerPosition(), gm->DeviceScreenSize(), gm->GameScreenSize())))
        OnSelected(*index);
}

}
