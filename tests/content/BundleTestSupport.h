#pragma once
// What the bundle manager's tests and benchmark share: a content tree packed by the real packer, a
// data folder for the cache, frames run as the app runs them, and an update driven the way the
// download screen drives it (ask for the index, download what is missing, load, done).
#include "content/BundleManager.h"
#include "content/PacketManager.h"
#include "engine/assets/BundleArchiveWriter.h"
#include "engine/assets/ContentHash.h"
#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace bundletest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Runs the build's bundle packer on `sources` into `out`; its exit code.
inline int Pack(const fs::path& sources, const fs::path& out)
{
    std::string command = std::string("'") + QUILLORY_BUILD_DIR "/tools/packer/bundle_packer' '" + sources.string()
        + "' '" + out.string() + "' > /dev/null 2>&1";
    return std::system(command.c_str());
}

/// Rewrites a member of the packaged index in `android`, as if the packer had made it.
inline void SetIndexMember(const fs::path& android, const std::string& key, const nlohmann::json& value)
{
    auto index = nlohmann::ordered_json::parse(ReadFile(android / "BundleData.json"));
    index[key] = value;
    WriteFile(android / "BundleData.json", index.dump());
}

/// Replaces the packaged bundle by `bytes` and lists their hash in the manifest and the manifest's in
/// the index, as a packer that made a bad bundle would: the bytes pass every hash check.
inline void ServeAsListed(const fs::path& android, const std::string& bundle, const std::string& bytes)
{
    auto hash = [&](const std::string& name) { return engine::ContentHash::Of(ReadFile(android / name)).ToHex(); };
    WriteFile(android / bundle, bytes);
    nlohmann::ordered_json list = nlohmann::ordered_json::parse(*engine::BundleArchive::Open(android / "Android")->Read("AssetBundleManifest"));
    list[bundle] = hash(bundle);
    engine::BundleArchiveWriter writer;
    writer.Add("AssetBundleManifest", list.dump());
    ASSERT_TRUE(writer.WriteTo(android / "Android"));
    SetIndexMember(android, "HASH", hash("Android"));
}

/// The smallest archive with an entry path leaving the folder it would be unpacked into: one entry
/// "../../escape.txt" (written under a name of the same length, then renamed in the archive's bytes,
/// since our writer refuses such names).
inline std::string EscapingArchive()
{
    engine::BundleArchiveWriter writer;
    writer.Add("xx/xx/escape.txt", "outside");
    std::string bytes = writer.Finish().value_or("");
    for (std::size_t at = bytes.find("xx/xx/"); at != std::string::npos; at = bytes.find("xx/xx/"))
        bytes.replace(at, 6, "../../");
    return bytes;
}

/// A real bundle cut short: its last bytes (the end of the archive's directory) are missing.
inline std::string TruncatedArchive(const fs::path& bundleFile)
{
    std::string bytes = ReadFile(bundleFile);
    return bytes.substr(0, bytes.size() - 30);
}

/// One frame as the app runs it: clocks, transfers, the scene's hooks and tasks.
inline void Frame(engine::Scene& scene)
{
    engine::Time::BeginFrame(1.f / 60.f);
    engine::HttpClient::Poll();
    scene.Frame();
}

/// One update from the index to the end, as the download screen runs it, without its popups: every
/// result is recorded; it stops at the first Error or when every bundle is loaded.
struct UpdateRun {
    using Result = game::BundleManager::kRESULT_TYPE;

    std::vector<Result> m_Results;
    std::size_t m_Downloads { 0 };
    std::size_t m_Loads { 0 };
    bool m_Complete { false };
    bool m_Failed { false };

    /// Starts the update on the manager; frames must then run until Finished().
    void Start(int32_t version, bool isServer, const std::string& url)
    {
        auto* manager = game::BundleManager::Instance();
        manager->ResetLoadPacket();
        manager->ResetDownloadPacket();
        manager->Initialization(version, isServer, url);
        manager->ReqBundleData(game::BundleManager::kBUNDLE_DATA_NAME, false, [this](Result result) { OnResult(result); });
    }
    bool Finished() const { return m_Complete || m_Failed; }

    /// Runs frames until the update finished; false when a bound of real time passes first.
    bool Run(engine::Scene& scene, double maxSeconds = 30, bool sleep = true)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!Finished()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            Frame(scene);
            if (sleep)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

private:
    void OnResult(Result result)
    {
        m_Results.push_back(result);
        auto* manager = game::BundleManager::Instance();
        switch (result) {
        case Result::NeedToAll:
        case Result::NeedToPart:
            m_Downloads = manager->GetDownloadPacketCount();
            manager->ReqBundleDownload({});
            break;
        case Result::None:
        case Result::AlreadyAllExist:
            StartLoad();
            break;
        case Result::ProceedToTheNext:
            if (m_Downloads > 0) {
                if (--m_Downloads == 0)
                    StartLoad();
            } else if (--m_Loads == 0) {
                m_Complete = true;
            }
            break;
        case Result::Error:
            m_Failed = true;
            break;
        }
    }
    void StartLoad()
    {
        auto* manager = game::BundleManager::Instance();
        m_Loads = manager->GetLoadPacketCount();
        if (m_Loads == 0) {
            m_Complete = true;
            return;
        }
        manager->ReqBundleLoad({});
    }
};

}
