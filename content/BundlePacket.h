#pragma once
// The two packets of the bundle update. Both name a bundle and the version (content hash) wanted:
//   BundleDownloadPacket  fetches the bundle from its address (file:// in local mode) unless that
//                         version is cached and intact; the bytes are checked against the hash before
//                         they are put into the cache, older versions are deleted only after. With
//                         auto-release it hands back no bundle (it lives in the cache); otherwise the
//                         archive opened from the cache. A failure abandons the packet queue.
//   BundleLoadPacket      opens the cached version after re-checking its bytes; a failure is
//                         reported and the queue goes on.
// Both report what failed (kBUNDLE_FAILURE; None for success) in place of a plain error flag.
// Bytes that do not match the hash are never cached or opened. Made with std::make_shared; a running
// task keeps its packet alive.
#include "content/BasedPacket.h"
#include "content/BundleFailure.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/ContentHash.h"
#include <cstdint>
#include <memory>

namespace game {

using BundleHandle = std::shared_ptr<engine::BundleArchive>;

/// What both bundle packets share: the bundle's name, its version, the cache it goes through.
class BundlePacket : public BasedPacket {
public:
    BundlePacket(engine::BundleCache cache, std::string bundleName)
        : m_Cache(std::move(cache)), m_BundleName(std::move(bundleName)) { }

    /// 0 means no CRC check (the content hash already covers every byte); logged only.
    void SetCRC(uint32_t crc) { m_CRC = crc; }
    void SetHash(engine::ContentHash hash) { m_Hash = hash; }
    /// true: release the bundle from memory once it is in the cache and hand back none.
    void SetBundleAutoRelease(bool autoRelease) { m_IsAutoRelease = autoRelease; }

    const std::string& GetBundleName() const { return m_BundleName; }
    const engine::ContentHash& GetHash() const { return m_Hash; }

protected:
    /// The start lines both packets log, between separators.
    void LogStart(std::string_view title, bool withName) const;
    /// The cached version, re-hashed first; none (logged) when absent or damaged (`failure` Damaged) or
    /// when it is no archive we open (Refused).
    BundleHandle OpenCached(kBUNDLE_FAILURE& failure) const;

    engine::BundleCache m_Cache;
    std::string m_BundleName;
    uint32_t m_CRC { 0 };
    engine::ContentHash m_Hash;
    bool m_IsAutoRelease { true };
};

class BundleDownloadPacket : public BundlePacket {
public:
    /// (failure, bundleName, url, hash, bundle): on failure (what failed, name, "", zero hash, none).
    using ResultCallback = std::function<void(kBUNDLE_FAILURE failure, const std::string& bundleName, const std::string& url,
        const engine::ContentHash& hash, BundleHandle bundle)>;

    BundleDownloadPacket(engine::BundleCache cache, std::string bundleName, ResultCallback result)
        : BundlePacket(std::move(cache), std::move(bundleName)), m_Result(std::move(result)) { }

    engine::Task Execute(DoneCallback done) override;
    void DisposePacket() override;

private:
    static engine::Task Run(std::shared_ptr<BundleDownloadPacket> self, DoneCallback done);
    /// Stores fetched bytes as this version (checked against the hash) and drops older versions; what
    /// failed (Damaged, NotSaved), or None.
    kBUNDLE_FAILURE StoreFetched(std::string bytes) const;
    /// Abandons the queue, then reports the failure.
    void Fail(kBUNDLE_FAILURE failure);

    ResultCallback m_Result;
};

class BundleLoadPacket : public BundlePacket {
public:
    /// (failure, bundleName, bundle): on failure (what failed, name, none).
    using ResultCallback = std::function<void(kBUNDLE_FAILURE failure, const std::string& bundleName, BundleHandle bundle)>;

    BundleLoadPacket(engine::BundleCache cache, std::string bundleName, ResultCallback result)
        : BundlePacket(std::move(cache), std::move(bundleName)), m_Result(std::move(result)) { }

    engine::Task Execute(DoneCallback done) override;
    void DisposePacket() override;

private:
    static engine::Task Run(std::shared_ptr<BundleLoadPacket> self, DoneCallback done);

    ResultCallback m_Result;
};

}
