#pragma once
// UIBaseNetworkProgress: the overlay that blocks input while network or SDK work is under way. It is
// opened once at start-up and never closed; connect events (busy / idle) activate and hide it. The
// spinner (m_Root) appears only once the overlay has been active for kDELAY_TIME, so short operations
// never flash it. While it is active GameManager ignores the back key.
//
// The connect events: the services that do such work raise these (busy = true when work starts,
// false when it ends). The packet queue, sign-in, offerwall and advertising bridges are wired to them
// where they are made.
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/scene/Node.h"
#include "shell/ListenerList.h"
#include "shell/SLayer.h"
#include <array>

namespace game {

class UIBaseNetworkProgress : public SLayer {
    QUILL_CLASS(UIBaseNetworkProgress, SLayer)
    QUILL_FIELDS(m_Root)
public:
    QUILL_NESTED_ENUM(kNOTIFY, ConnectDownloadProgress, DisconnectDownloadProgress)

    /// Seconds the overlay is active before the spinner shows.
    static constexpr float kDELAY_TIME = 0.15f;

    /// The packet queue's work (PacketManager::OnConnect).
    static inline ListenerList<bool> OnPacketConnect;
    /// The sign-in service's work.
    static inline ListenerList<bool> OnSignInConnect;
    /// The offerwall bridge's work.
    static inline ListenerList<bool> OnOfferwallConnect;
    /// The advertising bridge's work.
    static inline ListenerList<bool> OnAdvertisingConnect;

    /// The spinner group.
    engine::Ref<engine::Node> m_Root;
    /// Seconds since the overlay appeared.
    float m_ShowTime { 0 };

    /// Never the top layer; subscribes to the connect events and hides.
    void Initialization() override;
    /// ConnectDownloadProgress subscribes to the packet queue again, DisconnectDownloadProgress leaves it.
    void Notify(const engine::EnumCode& code) override;
    /// Busy: activate (spinner hidden until the delay is over). Idle: hide.
    void OnConnect(bool busy);
    /// Unsubscribes from every connect event.
    void DisposeObject() override;

protected:
    void Update() override;
    void OnDestroy() override { Unsubscribe(); }

private:
    void SubscribePacket();
    void Unsubscribe();

    ListenerList<bool>::Id m_PacketId { 0 };
    bool m_PacketSubscribed { false };
    std::array<ListenerList<bool>::Id, 3> m_OtherIds { };
    bool m_OthersSubscribed { false };
};

}
