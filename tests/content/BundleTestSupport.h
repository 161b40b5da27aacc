#pragma once
// What the bundle manager's tests and benchmark share: a content tree packed by the real packer, a
// data folder for the cache, frames run as the app runs them, and an update driven the way the
// download screen drives it (ask for the index, download what is missing, load, done).
#include "content/BundleManager.h"
#include "content/PacketManager.h"
#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include <chrono>
#include <filesystem>
#include <fstream>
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
