#include "content/BundleManager.h"
#include "content/BundleManifest.h"
#include "content/BytesPacket.h"
#include "content/PacketManager.h"
#include "engine/assets/AtomicWrite.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "shell/ContentLimits.h"
#include "shell/ResourceManager.h"
#include <filesystem>

namespace game {

namespace {
constexpr double kMiB = 1048576.0;

std::string FileUrl(const std::filesystem::path& folder)
{
    return "file://" + std::filesystem::absolute(folder).lexically_normal().string();
}
}

void BundleManager::Initialization(int32_t bundleVersion, bool isServer, std::string url)
{
    if (isServer && url.empty()) {
        engine::Log::Error("[ BundleManager]::Initialization ] Empty URL");
        return;
    }
    if (isServer) {
        if (url.back() != '/')
            url += '/';
        m_URL = url + "AOS/" + std::to_string(bundleVersion) + "/";
    } else {
        m_URL = FileUrl(engine::Device::PackagedContentFolder()) + "/Android/";
    }
    m_BundleVersion = bundleVersion;
    if (!m_AsBundleSource)
        m_AsBundleSource.emplace(*this);
}

engine::BundleCache BundleManager::Cache() const
{
    return engine::BundleCache(engine::Device::DataFolder());
}

void BundleManager::ReqBundleData(const std::string& fileName, bool onlyNonCacheBundle, ResultCallback callback)
{
    m_IsOnlyNoneCacheBundle = onlyNonCacheBundle;
    m_Result = std::move(callback);
    // Each request takes a new number and its results carry it. If pass 3 is still running when
    // pass 4 starts, the late results of 3 no longer match and are dropped.
    const uint64_t pass = ++m_Pass;
    auto packet = std::make_shared<BytesPacket>([self = Self(), pass](const std::string& error, std::string bytes) {
        if (self)
            self->ResBundleData(pass, error, std::move(bytes));
    });
    packet->SetPath(m_URL + fileName);
    PacketManager::Instance()->AddPacket(packet);
}

void BundleManager::ResBundleData(uint64_t pass, const std::string& error, std::string bytes)
{
    if (pass != m_Pass)
        return;
    const std::string source = m_URL + kBUNDLE_DATA_NAME;
    if (!error.empty()) {
        engine::Log::Error("[ BundleManager::ResBundleData ] {}: {}", source, error);
        ReportFailure(kBUNDLE_FAILURE::Unreachable, kBUNDLE_DATA_NAME);
        return;
    }
    m_BundleData = BundleJsonData::ParseTo(bytes, source);
    if (!m_BundleData) {
        ReportFailure(kBUNDLE_FAILURE::BadList, kBUNDLE_DATA_NAME);
        return;
    }
    SaveManifestAddress();
    auto packet = std::make_shared<BundleDownloadPacket>(Cache(), m_BundleData->MANIFEST_NAME,
        [self = Self(), pass](kBUNDLE_FAILURE failure, const std::string&, const std::string&, const engine::ContentHash&, BundleHandle bundle) {
            if (self)
                self->ResManifest(pass, failure, bundle);
        });
    packet->SetPath(m_URL + m_BundleData->MANIFEST_NAME);
    packet->SetHash(m_BundleData->HASH);
    packet->SetBundleAutoRelease(false);
    PacketManager::Instance()->AddPacket(packet);
}

void BundleManager::SaveManifestAddress() const
{
    auto file = std::filesystem::path(engine::Device::DataFolder()) / std::to_string(m_BundleVersion) / m_BundleData->MANIFEST_NAME;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Only a note of where the manifest came from: the update goes on without it.
    if (ec || !engine::WriteFileAtomically(file, m_URL + m_BundleData->MANIFEST_NAME))
        engine::Log::Warning("[ BundleManager ] could not write the manifest address to {}", file.string());
}

void BundleManager::ResManifest(uint64_t pass, kBUNDLE_FAILURE failure, const BundleHandle& manifest)
{
    if (pass != m_Pass)
        return;
    if (failure != kBUNDLE_FAILURE::None || !manifest) {
        ReportFailure(failure == kBUNDLE_FAILURE::None ? kBUNDLE_FAILURE::Refused : failure, m_BundleData->MANIFEST_NAME);
        return;
    }
    auto bundles = ReadBundleManifest(*manifest, m_URL + m_BundleData->MANIFEST_NAME);
    if (!bundles) {
        ClearBundle(m_BundleData->MANIFEST_NAME);
        ReportFailure(kBUNDLE_FAILURE::BadList, m_BundleData->MANIFEST_NAME);
        return;
    }
    const engine::BundleCache cache = Cache();
    for (const auto& [name, hash] : *bundles) {
        const bool cached = cache.IsCached(name, hash.ToHex());
        if (cached && (m_IsOnlyNoneCacheBundle || m_DicBundle.contains(name)))
            continue;
        if (cached) {
            m_LoadPacket.push_back(MakeLoadPacket(name, hash));
            continue;
        }
        auto packet = std::make_shared<BundleDownloadPacket>(cache, name,
            [self = Self(), pass](kBUNDLE_FAILURE failure, const std::string& bundleName, const std::string&, const engine::ContentHash& hash, BundleHandle) {
                if (self)
                    self->ResBundleDownload(pass, failure, bundleName, hash);
            });
        packet->SetPath(m_URL + name);
        packet->SetHash(hash);
        packet->SetBundleAutoRelease(true);
        m_DownloadPacket.push_back(packet);
    }
    if (!m_DownloadPacket.empty())
        Report(m_DownloadPacket.size() == bundles->size() ? kRESULT_TYPE::NeedToAll : kRESULT_TYPE::NeedToPart);
    else
        Report(m_LoadPacket.empty() ? kRESULT_TYPE::AlreadyAllExist : kRESULT_TYPE::None);
}

std::shared_ptr<BundleLoadPacket> BundleManager::MakeLoadPacket(const std::string& name, const engine::ContentHash& hash)
{
    const uint64_t pass = m_Pass;
    auto packet = std::make_shared<BundleLoadPacket>(Cache(), name,
        [self = Self(), pass](kBUNDLE_FAILURE failure, const std::string& bundleName, BundleHandle bundle) {
            if (self)
                self->ResBundleLoad(pass, failure, bundleName, std::move(bundle));
        });
    packet->SetPath(m_URL + name);
    packet->SetHash(hash);
    packet->SetBundleAutoRelease(false);
    return packet;
}

// Empties the download list into the queue from the back, so A, B, C are queued as C, B, A. The
// size getters read this list, so ask them before calling this; afterwards they report nothing.
void BundleManager::ReqBundleDownload(const BasedPacket::ProgressCallback& callback)
{
    PacketManager* queue = PacketManager::Instance();
    while (!m_DownloadPacket.empty()) {
        auto packet = m_DownloadPacket.back();
        m_DownloadPacket.pop_back();
        packet->SetProgressCallback(callback);
        // A loaded older copy is let go before its cached files are deleted. Until the new one is
        // loaded, LoadBundleObject finds no bundle of this name.
        if (auto loaded = m_DicBundle.find(packet->GetBundleName()); loaded != m_DicBundle.end()) {
            m_DicBundle.erase(loaded);
            ClearBundle(packet->GetBundleName());
        }
        queue->AddPacket(packet);
    }
}

void BundleManager::ResBundleDownload(uint64_t pass, kBUNDLE_FAILURE failure, const std::string& bundleName, const engine::ContentHash& hash)
{
    if (pass != m_Pass)
        return;
    if (failure != kBUNDLE_FAILURE::None) {
        const bool cleared = ClearBundle(bundleName);
        engine::Log::Error("[ BundleManager]::ResBundleDownload ] {}, Clear Bundle = {}", bundleName, cleared);
        ReportFailure(failure, bundleName);
        return;
    }
    engine::Log::Warning("[ BundleManager::ResBundleDownload ] : {}", bundleName);
    m_LoadPacket.push_back(MakeLoadPacket(bundleName, hash));
    Report(kRESULT_TYPE::ProceedToTheNext);
}

void BundleManager::ReqBundleLoad(const BasedPacket::ProgressCallback& callback)
{
    PacketManager* queue = PacketManager::Instance();
    while (!m_LoadPacket.empty()) {
        auto packet = m_LoadPacket.back();
        m_LoadPacket.pop_back();
        packet->SetProgressCallback(callback);
        queue->AddPacket(packet);
    }
}

void BundleManager::ResBundleLoad(uint64_t pass, kBUNDLE_FAILURE failure, const std::string& bundleName, BundleHandle bundle)
{
    if (pass != m_Pass)
        return;
    if (failure != kBUNDLE_FAILURE::None || !bundle) {
        const bool cleared = ClearBundle(bundleName);
        engine::Log::Error("[ BundleManager::ResBundleLoad ] {}, Clear Bundle = {}", bundleName, cleared);
        ReportFailure(failure == kBUNDLE_FAILURE::None ? kBUNDLE_FAILURE::Refused : failure, bundleName);
        return;
    }
    engine::Log::Info("[ BundleManager::ResBundleLoad ] : {}", bundleName);
    m_DicBundle[bundleName] = std::move(bundle);
    Report(kRESULT_TYPE::ProceedToTheNext);
}

// Deletes all cached versions of the bundle, not just the current one. False also when there was
// nothing to delete.
bool BundleManager::ClearBundle(const std::string& bundleName) const
{
    const engine::BundleCache cache = Cache();
    if (cache.Versions(bundleName).empty())
        return false;
    return cache.DeleteAll(bundleName);
}

void BundleManager::Report(kRESULT_TYPE result)
{
    if (auto callback = m_Result)
        callback(result);
}

void BundleManager::ReportFailure(kBUNDLE_FAILURE kind, const std::string& bundleName)
{
    m_LastFailure = BundleFailure { kind, bundleName };
    engine::Log::Warning("[ BundleManager ] the update failed: {} ({})", engine::EnumName(kind), bundleName);
    // The update ends here: its callback goes, and its queued packets' results are ignored.
    auto callback = std::move(m_Result);
    m_Result = nullptr;
    ++m_Pass;
    if (callback)
        callback(kRESULT_TYPE::Error);
}

// Size of the waiting downloads in MiB: 1,572,864 bytes give 1.5.
double BundleManager::GetDownloadSize() const
{
    double bytes = 0;
    for (int64_t size : GetDownloadSizes())
        bytes += double(size);
    return bytes / kMiB;
}

// Follows the order of the download list, the reverse of the order in which ReqBundleDownload
// queues it. Bundles without an index size count 0.
std::vector<int64_t> BundleManager::GetDownloadSizes() const
{
    std::vector<int64_t> sizes;
    for (const auto& packet : m_DownloadPacket)
        sizes.push_back(m_BundleData ? int64_t(m_BundleData->SizeOf(packet->GetBundleName())) : 0);
    return sizes;
}

std::optional<std::string> BundleManager::LoadBundleObject(std::string_view bundleName, std::string_view fileName) const
{
    auto bundle = m_DicBundle.find(bundleName);
    if (bundle == m_DicBundle.end()) {
        engine::Log::Error("[ AssetBundleManager::LoadBundleObject ] : not found bundle {} : {}", bundleName, fileName);
        return std::nullopt;
    }
    return bundle->second->Read(fileName, MaxContentBytes(fileName));
}

void BundleManager::DisposeObject()
{
    m_BundleData.reset();
    m_Result = nullptr;
    ++m_Pass;
    for (auto& packet : m_DownloadPacket)
        packet->DisposePacket();
    for (auto& packet : m_LoadPacket)
        packet->DisposePacket();
    m_DownloadPacket.clear();
    m_LoadPacket.clear();
    m_DicBundle.clear();
    m_AsBundleSource.reset();
    SingletonSceneObject::DisposeObject();
}

}
