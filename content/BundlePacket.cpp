/*
 * Brings a bundle from its address into the versioned cache, and from the cache into memory as an
 * open archive. Execute of either packet starts a static coroutine, Run, that holds the packet by
 * shared pointer. A successful run reports to the result callback and then calls done, which frees
 * the queue for its next packet. A failed download leaves through Fail and does not call done,
 * while a failed load still does.
 */
#include "content/BundlePacket.h"
#include "content/PacketManager.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"

namespace game {

namespace {
constexpr const char* kSeparator = "==================================";
}

void BundlePacket::LogStart(std::string_view title, bool withName) const
{
    std::string lines = fmt::format("{}\n{} : {}\nHash : {}\nCRC : {}\n", kSeparator, title, m_Path, m_Hash.ToHex(), m_CRC);
    if (withName)
        lines += "Name : " + m_BundleName + "\n";
    engine::Log::Info(lines + kSeparator);
}

// Verify must pass before Deliver opens anything, so damaged bytes end here as a null handle. A
// failed Deliver gives the same null, and callers test only for that.
BundleHandle BundlePacket::OpenCached() const
{
    const std::string hash = m_Hash.ToHex();
    if (!m_Cache.Verify(m_BundleName, hash))
        return nullptr;
    auto archive = m_Cache.Deliver(m_BundleName, hash);
    return archive ? std::make_shared<engine::BundleArchive>(std::move(*archive)) : nullptr;
}

engine::Task BundleDownloadPacket::Execute(DoneCallback done)
{
    // The shared pointer lives in the coroutine's frame, so the packet survives the queue dropping
    // its own reference while a transfer is running.
    return Run(std::static_pointer_cast<BundleDownloadPacket>(shared_from_this()), std::move(done));
}

void BundleDownloadPacket::DisposePacket()
{
    BasedPacket::DisposePacket();
    m_Result = nullptr;
}

bool BundleDownloadPacket::StoreFetched(std::string bytes) const
{
    const std::string hash = m_Hash.ToHex();
    // Returning before DeleteOthers keeps the older cached versions when the new bytes are
    // refused.
    if (!m_Cache.Store(m_BundleName, hash, bytes)) {
        engine::Log::Error("[ BundleDownloadPacket ] {} from {} was not cached (see above); it is not used", m_BundleName, m_Path);
        return false;
    }
    m_Cache.DeleteOthers(m_BundleName, hash);
    return true;
}

void BundleDownloadPacket::Fail()
{
    // The lambda owns the packet because ResDownloadError clears the queue, and with it the
    // queue's reference, before it runs the report.
    auto report = [self = std::static_pointer_cast<BundleDownloadPacket>(shared_from_this())] {
        if (auto callback = self->m_Result)
            callback(true, self->m_BundleName, "", engine::ContentHash {}, nullptr);
    };
    // Without a queue there is nothing to abandon, so the failure is reported directly.
    if (PacketManager* queue = PacketManager::Instance())
        queue->ResDownloadError(report);
    else
        report();
}

engine::Task BundleDownloadPacket::Run(std::shared_ptr<BundleDownloadPacket> self, DoneCallback done)
{
    self->LogStart("DownloadBundlePacket", false);
    const std::string hash = self->m_Hash.ToHex();
    // An intact cached copy of this version is used as it is; anything else is fetched again.
    bool cached = self->m_Cache.IsCached(self->m_BundleName, hash) && self->m_Cache.Verify(self->m_BundleName, hash);
    if (!cached) {
        auto request = engine::HttpRequest::Get(self->m_Path);
        while (true) {
            self->InvokeProgress(request->Progress());
            // The error is tested before IsDone, so a request that ended in failure is never taken
            // for a finished body.
            if (!request->Error().empty()) {
                engine::Log::Error("[ BundleDownloadPacket ] {}: {}", self->m_Path, request->Error());
                self->Fail();
                co_return;
            }
            if (request->IsDone())
                break;
            co_await engine::NextFrame {};
        }
        std::string bytes = request->TakeBody();
        request.reset();
        if (!self->StoreFetched(std::move(bytes))) {
            self->Fail();
            co_return;
        }
    }
    // A cached bundle made no request, so this is the only progress it reports.
    self->InvokeProgress(1.0f);
    BundleHandle bundle;
    // With auto-release the callback gets error false and a null bundle, so a null handle alone
    // does not mean failure.
    if (!self->m_IsAutoRelease) {
        bundle = self->OpenCached();
        if (!bundle) {
            self->Fail();
            co_return;
        }
    }
    // The callback runs before done, so packets it adds are already queued when ResDownload checks
    // for an empty queue.
    if (auto callback = self->m_Result)
        callback(false, self->m_BundleName, self->m_Path, self->m_Hash, std::move(bundle));
    if (done)
        done();
}

engine::Task BundleLoadPacket::Execute(DoneCallback done)
{
    return Run(std::static_pointer_cast<BundleLoadPacket>(shared_from_this()), std::move(done));
}

void BundleLoadPacket::DisposePacket()
{
    BasedPacket::DisposePacket();
    m_Result = nullptr;
}

engine::Task BundleLoadPacket::Run(std::shared_ptr<BundleLoadPacket> self, DoneCallback done)
{
    self->LogStart("LoadBundlePacket", true);
    self->InvokeProgress(0.0f);
    BundleHandle bundle = self->OpenCached();
    // Taken before the handle is moved into the callback.
    const bool failed = !bundle;
    if (!failed)
        self->InvokeProgress(1.0f);
    if (auto callback = self->m_Result)
        callback(failed, self->m_BundleName, std::move(bundle));
    if (done)
        done();
    // Nothing in this function awaits, so this statement is what makes it a coroutine.
    co_return;
}

}
