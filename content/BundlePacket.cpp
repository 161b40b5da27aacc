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

BundleHandle BundlePacket::OpenCached(kBUNDLE_FAILURE& failure) const
{
    const std::string hash = m_Hash.ToHex();
    if (!m_Cache.Verify(m_BundleName, hash)) {
        failure = kBUNDLE_FAILURE::Damaged;
        return nullptr;
    }
    // The bytes are the ones the manifest named, so an archive that does not open is refused content.
    auto archive = m_Cache.Deliver(m_BundleName, hash);
    if (!archive) {
        failure = kBUNDLE_FAILURE::Refused;
        return nullptr;
    }
    failure = kBUNDLE_FAILURE::None;
    return std::make_shared<engine::BundleArchive>(std::move(*archive));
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

kBUNDLE_FAILURE BundleDownloadPacket::StoreFetched(std::string bytes) const
{
    const std::string hash = m_Hash.ToHex();
    // Told apart here because the player is told differently: bytes changed on the way, or a device
    // that cannot keep them.
    const bool matches = engine::ContentHash::Of(bytes) == m_Hash;
    if (!matches || !m_Cache.Store(m_BundleName, hash, bytes)) {
        engine::Log::Error("[ BundleDownloadPacket ] {} from {} was not cached (see above); it is not used", m_BundleName, m_Path);
        return matches ? kBUNDLE_FAILURE::NotSaved : kBUNDLE_FAILURE::Damaged;
    }
    m_Cache.DeleteOthers(m_BundleName, hash);
    return kBUNDLE_FAILURE::None;
}

void BundleDownloadPacket::Fail(kBUNDLE_FAILURE failure)
{
    auto report = [self = std::static_pointer_cast<BundleDownloadPacket>(shared_from_this()), failure] {
        if (auto callback = self->m_Result)
            callback(failure, self->m_BundleName, "", engine::ContentHash {}, nullptr);
    };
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
            if (!request->Error().empty()) {
                engine::Log::Error("[ BundleDownloadPacket ] {}: {}", self->m_Path, request->Error());
                self->Fail(kBUNDLE_FAILURE::Unreachable);
                co_return;
            }
            if (request->IsDone())
                break;
            co_await engine::NextFrame {};
        }
        std::string bytes = request->TakeBody();
        request.reset();
        if (kBUNDLE_FAILURE failure = self->StoreFetched(std::move(bytes)); failure != kBUNDLE_FAILURE::None) {
            self->Fail(failure);
            co_return;
        }
    }
    self->InvokeProgress(1.0f);
    BundleHandle bundle;
    if (!self->m_IsAutoRelease) {
        kBUNDLE_FAILURE failure = kBUNDLE_FAILURE::None;
        bundle = self->OpenCached(failure);
        if (!bundle) {
            self->Fail(failure);
            co_return;
        }
    }
    if (auto callback = self->m_Result)
        callback(kBUNDLE_FAILURE::None, self->m_BundleName, self->m_Path, self->m_Hash, std::move(bundle));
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
    kBUNDLE_FAILURE failure = kBUNDLE_FAILURE::None;
    BundleHandle bundle = self->OpenCached(failure);
    if (bundle)
        self->InvokeProgress(1.0f);
    if (auto callback = self->m_Result)
        callback(failure, self->m_BundleName, std::move(bundle));
    if (done)
        done();
    co_return;
}

}
