#pragma once
// NoticeImages: where a notice slot asks for the download of its picture. The packet queue lives above
// the shell; the game's assembly installs the downloader (Installed<NoticeImages>), which answers
// with the slot's OnDownloaded. While none is installed, a slot without a cached picture stays empty.
#include <string>

namespace game {

class UIBaseNoticeSlot;

class NoticeImages {
public:
    virtual ~NoticeImages() = default;

    /// Queues the download of `url`; its answer goes to `slot`'s OnDownloaded while the slot lives.
    virtual void Request(UIBaseNoticeSlot& slot, const std::string& url) = 0;
};

}
