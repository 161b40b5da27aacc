#pragma once
// The lobby screens on the game's own templates and texts: a shell scene with the popup and toast
// pools, a preference store of the test's own, the device clock and the time zone pinned, the fixture
// tables, a signed-in record and the bundle texts. Frames advance the game clock and the device clock
// together, so every operation sees the moment the screens count from.
#include "../data/DataFixture.h"
#include "../shell/popup_fixture.h"
#include "data/DataManager.h"
#include "engine/assets/ResourceFolder.h"
#include "server/NetworkManager.h"
#include "services/PublisherSdk.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <gtest/gtest.h>

namespace screenstest {

/// 2024-03-10 14:30 UTC: 23:30 in Seoul, half an hour before local midnight.
inline constexpr int64_t kNow = 1710081000000;

class ScreensTest : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        m_Clock.emplace();
        engine::Clock::SetTimeZone("Asia/Seoul");
        engine::Clock::Pin(kNow);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Temp / "store" / "preferences.db"));
        ASSERT_NE(engine::PreferenceStore::Default(), nullptr);
        game::PreferenceManager::Instance()->SetStore(nullptr);
        game::TableManager::Instance()->LoadDefaultBundles(datatest::FixtureTables());
        game::ServerTableManager::Instance()->LoadServerTables(datatest::FixtureTables());
        Data().SetServerData();
        Data().SetUserDataLocal();
        auto texts = engine::ReadWholeFile(std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/bundles/scripts/Scripts/STRING_SERVER.json");
        ASSERT_TRUE(texts);
        ASSERT_TRUE(game::TextManager::Instance().LoadBundleTextFile(*texts));
    }
    void TearDown() override
    {
        game::PublisherSdk::SetOutcome(std::nullopt);
        PopupTest::TearDown();
        game::PreferenceManager::Instance()->SetStore(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        m_Clock.reset();
    }

    game::DataManager& Data() { return *game::DataManager::Instance(); }
    game::UserData& User() { return *Data().UserData(); }
    static const std::string& Bundle(int32_t code) { return game::TextManager::Instance().GetBundleText(code); }
    static const std::string& Local(int32_t code) { return game::TextManager::Instance().GetLocalText(code); }
    static std::string Language() { return game::LocalizationSettings::Instance().GetCurrentLanguage(); }

    /// Plays frames of 0.25 s (exact in binary, so the whole seconds fall on frames) for `seconds`,
    /// keeping the device clock on the game clock.
    void Play(double seconds)
    {
        for (int i = 0, n = int(seconds * 4 + 0.5); i < n; ++i) {
            Step(0.25f);
            engine::Clock::Pin(game::NetworkManager::GetCurrentTime());
        }
    }
    /// Moves both clocks to `ms` (the game clock is re-based on it).
    void SetNow(int64_t ms)
    {
        engine::Clock::Pin(ms);
        Data().SetServerDT(ms);
    }
    /// The toast shown last, if any is showing.
    game::UIToast* ShownToast() const
    {
        for (size_t i = m_UIRoot->ChildCount(); i-- > 0;)
            if (auto* t = m_UIRoot->Child(i)->GetComponent<game::UIToast>(); t && m_UIRoot->Child(i)->ActiveSelf())
                return t;
        return nullptr;
    }
    int32_t Gems() { return Data().GetItemQty(200); }

    std::optional<testsupport::PinnedClock> m_Clock;
};

}
