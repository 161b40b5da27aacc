#include "shell/UIToast.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PoolManager.h"
#include "shell/YieldManager.h"
#include "text/TextManager.h"
#include <algorithm>

namespace game {

void UIToast::ShowText(std::string_view text)
{
    if (auto* pools = PoolManager::Instance())
        if (auto* toast = pools->Pop<UIToast>())
            toast->Show(text);
}

void UIToast::ShowBundleText(int32_t textCode) { ShowText(TextManager::Instance().GetBundleText(textCode)); }

void UIToast::Show(std::string_view text, std::function<void()> callback, float delay)
{
    if (m_RootOfPanel)
        m_RootOfPanel->GetNode()->SetActive(false);
    SLayer::Show();
    ++m_Count;
    // The base depth is taken from the first toast and then reused by later ones. With a base of
    // 100, the first toast gets 101 and a second one shown meanwhile gets 102.
    if (m_Depth == 0) {
        UpdateDepth();
        m_Depth = Depth;
    }
    if (m_RootOfPanel)
        m_RootOfPanel->SetDepth(m_Depth + m_Count);
    if (m_LabelText) {
        m_LabelText->SetText(text);
        // The label keeps its width (it wraps there) and takes the text's height; the pill hugs the text.
        engine::Vec2 printed = m_LabelText->PrintedSize();
        m_LabelText->SetSize(m_LabelText->Width(), std::max(printed.y, 1.f));
        if (m_SpriteBG)
            m_SpriteBG->SetSize(printed.x + 2 * kPADDING.x, printed.y + 2 * kPADDING.y);
    }
    if (delay <= 0)
        ShowPanel(callback);
    else
        StartTask(ShowAfter(delay, std::move(callback)));
}

void UIToast::Show(int32_t textCode, std::function<void()> callback, float delay, bool useLocalData)
{
    auto& texts = TextManager::Instance();
    Show(useLocalData ? texts.GetLocalText(textCode) : texts.GetBundleText(textCode), std::move(callback), delay);
}

engine::Task UIToast::ShowAfter(float delay, std::function<void()> callback)
{
    co_await YieldManager::Instance()->GetYield(delay);
    ShowPanel(callback);
}

void UIToast::ShowPanel(const std::function<void()>& callback)
{
    if (m_RootOfPanel)
        m_RootOfPanel->GetNode()->SetActive(true);
    if (m_Animation)
        m_Animation->Play();
    if (callback)
        callback();
}

void UIToast::EndCallback()
{
    ++m_DisposeCount;
    // With two toasts open, the first closing gives 1 of 2 and changes nothing; the second gives 2
    // of 2 and numbering restarts from the base.
    if (m_DisposeCount >= m_Count) {
        m_Count = 0;
        m_DisposeCount = 0;
    }
    DisposeObject();
}

void UIToast::DisposeObject()
{
    if (m_Animation)
        m_Animation->Stop();
    SLayer::DisposeObject();
    if (auto* pool = PoolManager::Instance())
        pool->Push<UIToast>(this);
}

QUILL_REGISTER_COMPONENT(UIToast)

}
