#pragma once
// BundleManager: brings the content bundles up to date and hands out their assets. An update reads the
// bundle index, then the manifest (every bundle's name and hash), compares each bundle with the
// versioned cache in the data folder, downloads what is missing into the cache, loads every bundle,
// and keeps the loaded bundles for the whole run. Every step is a packet of the packet queue, so the
// steps run one at a time in frame order. While it exists it is ResourceManager's bundle provider.
// Results of an update that was abandoned (after an Error) are ignored, so a late load of the old pass
// can never advance or complete the next one. What failed is kept for the download screen (LastFailure).
// Lifetime: a scene singleton; DisposeObject (the restart) drops every loaded bundle.
#include "content/BundleJsonData.h"
#include "content/BundlePacket.h"
#include "engine/core/Enum.h"
#include "shell/BundleSource.h"
#include "shell/Installed.h"
#include "shell/SingletonSceneObject.h"
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BundleManager : public SingletonSceneObject<BundleManager>, public BundleSource {
    QUILL_CLASS(BundleManager, SingletonSceneObject<BundleManager>)
public:
    QUILL_NESTED_ENUM(kRESULT_TYPE, None, NeedToAll, NeedToPart, ProceedToTheNext, AlreadyAllExist, Error)
    using ResultCallback = std::function<void(kRESULT_TYPE)>;

    /// The index file at the base address.
    static constexpr const char* kBUNDLE_DATA_NAME = "BundleData.json";

    /// Sets the base address: local mode the packaged folder's "Android/" (as a file:// address);
    /// server mode `url` (a '/' added when missing) + "AOS/" + version + "/". Installs the bundle
    /// manager as the bundle source (until it is disposed). Server mode with an empty url logs an error
    /// and changes nothing.
    void Initialization(int32_t bundleVersion, bool isServer, std::string url = {});
    /// Starts an update: the index `fileName` at the base address, then the manifest. `callback`
    /// receives every result of this update; after Error it is dropped.
    void ReqBundleData(const std::string& fileName, bool onlyNonCacheBundle, ResultCallback callback);
    /// Queues every pending download, last first, each reporting progress to `callback`.
    void ReqBundleDownload(const BasedPacket::ProgressCallback& callback);
    /// Queues every pending load, last first, each reporting progress to `callback`.
    void ReqBundleLoad(const BasedPacket::ProgressCallback& callback);
    void ResetDownloadPacket() { m_DownloadPacket.clear(); }
    void ResetLoadPacket() { m_LoadPacket.clear(); }

    std::size_t GetDownloadPacketCount() const { return m_DownloadPacket.size(); }
    std::size_t GetLoadPacketCount() const { return m_LoadPacket.size(); }
    /// The index sizes of the pending downloads, in MiB.
    double GetDownloadSize() const;
    /// The index size in bytes of each pending download, in list order (0 where the index has none).
    std::vector<int64_t> GetDownloadSizes() const;

    /// The bytes of the asset `fileName` (its full name inside the bundle) of the loaded bundle
    /// `bundleName`; none, logged, when the bundle is not loaded or has no such entry. Names are
    /// matched exactly: ResourceManager lower-cases bundle names before asking.
    std::optional<std::string> LoadBundleObject(std::string_view bundleName, std::string_view fileName) const;
    bool IsLoaded(std::string_view bundleName) const { return m_DicBundle.contains(std::string(bundleName)); }
    std::size_t LoadedCount() const { return m_DicBundle.size(); }

    /// What ended the last update with Error (kind None before any failure); kept until the next one.
    const BundleFailure& LastFailure() const { return m_LastFailure; }

    const std::string& GetURL() const { return m_URL; }
    int32_t GetBundleVersion() const { return m_BundleVersion; }
    /// The versioned cache in the app's data folder.
    engine::BundleCache Cache() const;

    /// Drops the index and the callback, disposes the pending packets, releases every loaded bundle,
    /// The bundle source's read: LoadBundleObject.
    std::optional<std::string> ReadBundleAsset(std::string_view bundleName, std::string_view assetName) override
    {
        return LoadBundleObject(bundleName, assetName);
    }

    /// Stops being the bundle source and disposes the singleton.
    void DisposeObject() override;

private:
    void ResBundleData(uint64_t pass, const std::string& error, std::string bytes);
    void ResManifest(uint64_t pass, kBUNDLE_FAILURE failure, const BundleHandle& manifest);
    void ResBundleDownload(uint64_t pass, kBUNDLE_FAILURE failure, const std::string& bundleName, const engine::ContentHash& hash);
    void ResBundleLoad(uint64_t pass, kBUNDLE_FAILURE failure, const std::string& bundleName, BundleHandle bundle);
    /// Writes the manifest's address into <data folder>/<version>/<manifest name>.
    void SaveManifestAddress() const;
    /// How packet results reach the manager: a handle that turns null once it is disposed.
    engine::Ref<BundleManager> Self() { return engine::Ref<BundleManager>(this); }
    std::shared_ptr<BundleLoadPacket> MakeLoadPacket(const std::string& name, const engine::ContentHash& hash);
    /// Hands a result other than Error to the callback of the current update.
    void Report(kRESULT_TYPE result);
    /// Keeps what failed, then ends the current update with Error.
    void ReportFailure(kBUNDLE_FAILURE kind, const std::string& bundleName);
    /// Deletes every cached version of a bundle; whether anything was deleted.
    bool ClearBundle(const std::string& bundleName) const;

    /// Installed as the bundle source from Initialization until disposed.
    std::optional<Installed<BundleSource>::Scope> m_AsBundleSource;
    std::optional<BundleJsonData> m_BundleData;
    ResultCallback m_Result;
    int32_t m_BundleVersion { 0 };
    std::string m_URL;
    bool m_IsOnlyNoneCacheBundle { false };
    std::vector<std::shared_ptr<BundleDownloadPacket>> m_DownloadPacket;
    std::vector<std::shared_ptr<BundleLoadPacket>> m_LoadPacket;
    std::map<std::string, BundleHandle, std::less<>> m_DicBundle;
    BundleFailure m_LastFailure;
    // The update the queued packets belong to; bumped by every new update and every Error.
    uint64_t m_Pass { 0 };
};

}
