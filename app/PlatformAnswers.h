#pragma once
// PlatformAnswers: which part of the game serves each platform-side call of the lower folders — the
// consent flow's policy popup (the screens' UIPrivacyPopup), the interface sounds (the sound manager)
// and the notice pictures (a download through the packet queue). GameAssembly holds and installs them.
#include "services/PolicyPopup.h"
#include "shell/InterfaceSounds.h"
#include "shell/NoticeImages.h"

namespace game {

class PrivacyPopupAnswer : public PolicyPopup {
public:
    void Open(std::function<void()> onAgreed) override;
};

class SoundManagerSounds : public InterfaceSounds {
public:
    void Play(const std::string& name, float volume) override;
};

class PacketNoticeImages : public NoticeImages {
public:
    /// A GET of `url` through the packet queue (a BytesPacket).
    void Request(UIBaseNoticeSlot& slot, const std::string& url) override;
};

}
