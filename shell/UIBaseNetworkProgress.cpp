#include "shell/UIBaseNetworkProgress.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void UIBaseNetworkProgress::Initialization()
{
    SLayer::Initialization();
    IsTopCheckable = false;
    SubscribePacket();
    if (!m_OthersSubscribed) {
        // A raw pointer in the listeners is safe: OnDestroy and DisposeObject remove them.
        m_OtherIds = { OnSignInConnect.Add([this](bool busy) { OnConnect(busy); }),
            OnOfferwallConnect.Add([this](bool busy) { OnConnect(busy); }),
            OnAdvertisingConnect.Add([this](bool busy) { OnConnect(busy); }) };
        m_OthersSubscribed = true;
    }
    SObject::Hide();
}

void UIBaseNetworkProgress::SubscribePacket()
{
    if (m_PacketSubscribed)
        return;
    m_PacketId = OnPacketConnect.Add([this](bool busy) { OnConnect(busy); });
    m_PacketSubscribed = true;
}

void UIBaseNetworkProgress::Notify(const engine::EnumCode& code)
{
    auto notify = code.As<kNOTIFY>();
    if (!notify)
        return;
    if (*notify == kNOTIFY::ConnectDownloadProgress)
        SubscribePacket();
    else if (m_PacketSubscribed) {
        OnPacketConnect.Remove(m_PacketId);
        m_PacketSubscribed = false;
    }
}

void UIBaseNetworkProgress::OnConnect(bool busy)
{
    auto* node = CacheGameObject();
    if (!node)
        return;
    if (!busy) {
        Hide();
        return;
    }
    // A further busy report while shown must not restart the delay.
    if (node->ActiveSelf())
        return;
    SObject::Show();
    m_ShowTime = 0;
    if (m_Root)
        m_Root->SetActive(false);
}

void UIBaseNetworkProgress::Update()
{
    m_ShowTime += engine::Time::DeltaTime();
    if (m_ShowTime > kDELAY_TIME && m_Root && !m_Root->ActiveSelf())
        m_Root->SetActive(true);
}

void UIBaseNetworkProgress::Unsubscribe()
{
    if (m_PacketSubscribed)
        OnPacketConnect.Remove(m_PacketId);
    m_PacketSubscribed = false;
    if (m_OthersSubscribed) {
        OnSignInConnect.Remove(m_OtherIds[0]);
        OnOfferwallConnect.Remove(m_OtherIds[1]);
        OnAdvertisingConnect.Remove(m_OtherIds[2]);
    }
    m_OthersSubscribed = false;
}

void UIBaseNetworkProgress::DisposeObject()
{
    Unsubscribe();
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIBaseNetworkProgress)

}
