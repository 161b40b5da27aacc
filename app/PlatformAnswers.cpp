#include "app/PlatformAnswers.h"
#include "content/BytesPacket.h"
#include "content/PacketManager.h"
#include "screens/UIPrivacyPopup.h"
#include "shell/UIBaseNoticeSlot.h"
#include "sound/SoundManager.h"

namespace game {

void PrivacyPopupAnswer::Open(std::function<void()> onAgreed) { UIPrivacyPopup::Open(std::move(onAgreed)); }

void SoundManagerSounds::Play(const std::string& name, float volume) { SoundManager::Instance()->PlayEffect(name, volume); }

void PacketNoticeImages::Request(UIBaseNoticeSlot& slot, const std::string& url)
{
    auto packet = std::make_shared<BytesPacket>([target = engine::Ref<UIBaseNoticeSlot>(&slot)](const std::string& error, std::string bytes) {
        if (target)
            target->OnDownloaded(error, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    });
    packet->SetPath(url);
    PacketManager::Instance()->AddPacket(packet);
}

}
