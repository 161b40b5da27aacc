#pragma once
// A shell scene with the game's templates and generated atlases, the real content tables and bundle
// texts in English, a preference store of the test's own, a signed-in record, the pictures of the
// illust and character bundles by path (the story's resource-folder mode), every interface sound and
// toast recorded; the screens' MetaLinks answered by the test's own functions (Meta()), nothing else.
// UsePackedBundles() turns it into bundle mode on the build's packed bundles, as on a device.
#include "../shell/popup_fixture.h"
#include "data/DataManager.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/core/Clock.h"
#include "engine/storage/PreferenceStore.h"
#include "MetaTestLinks.h"
#include "shell/PreferenceManager.h"
#include "story/StoryManager.h"
#include "story_engine/VNTools.h"
#include "support/PackedBundles.h"
#include "support/ShownToasts.h"
#include <fmt/format.h>
#include <unistd.h>

namespace metatest {

inline std::optional<std::string> ContentTable(game::kTABLE table)
{
    return engine::ReadWholeFile(std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/bundles/scripts/Scripts"
        / (std::string(engine::EnumName(table)) + ".json"));
}

class MetaTest : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_Store = std::filesystem::path(testing::TempDir()) / fmt::format("quillory-meta-{}-{}-{}", info->test_suite_name(), info->name(), getpid());
        std::filesystem::remove_all(m_Store);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Store / "preferences.db"));
        game::PreferenceManager::Instance()->SetStore(nullptr);
        auto build = std::filesystem::path(QUILLORY_BUILD_DIR);
        engine::ResourceFolder::SetRoots({ m_Temp, build / "resources", std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/resources",
            build / "bundles/illust", build / "bundles/character" });
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
        game::TableManager::Instance()->LoadDefaultBundles(ContentTable);
        game::ServerTableManager::Instance()->LoadServerTables(ContentTable);
        auto texts = engine::ReadWholeFile(std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/bundles/scripts/Scripts/STRING_SERVER.json");
        ASSERT_TRUE(texts && game::TextManager::Instance().LoadBundleTextFile(*texts));
        Data().SetServerData();
        Data().SetUserDataLocal();
        m_Toasts.clear();
    }
    void TearDown() override
    {
        m_Meta.reset();
        m_Bundles.reset();
        game::VNTools::Initialization();
        PopupTest::TearDown();
        game::PreferenceManager::Instance()->SetStore(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        std::filesystem::remove_all(m_Store);
    }

    game::DataManager& Data() { return *game::DataManager::Instance(); }
    game::UserData& User() { return *Data().UserData(); }
    /// The texts of the toasts shown (active toast labels under the UI root).
    std::vector<std::string> Toasts() const { return testsupport::ShownToasts(*m_UIRoot); }
    /// The record as saved in the store.
    std::string StoredRecord() const { return engine::PreferenceStore::Default()->GetString("UserData"); }
    /// Marks the room- and diary-opening episode cleared.
    void ClearPrologue()
    {
        User().STORY.CLEAR.push_back({ 20003, User().STORY.ROUND, 1, {} });
        ASSERT_TRUE(Data().SaveUserData());
    }
    /// Records the clear of an episode as the story manager does at its end (its rewards granted).
    void ClearEpisode(int32_t index)
    {
        bool cleared = false;
        Data().ReqClearStory(*game::StoryManager::Instance()->GetDirectionData(index), {}, [&](auto) { cleared = true; });
        ASSERT_TRUE(cleared);
    }
    template<class T> T* Open(std::string_view path) { return GM().Push<T>(path); }
    /// Bundle mode on the packed bundles, with no bundle folder among the resource folders.
    void UsePackedBundles()
    {
        auto build = std::filesystem::path(QUILLORY_BUILD_DIR);
        engine::ResourceFolder::SetRoots({ m_Temp, build / "resources", std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/resources" });
        m_Bundles.emplace();
    }

    /// The screens' links of this test, installed on first use (over the game's own when the test
    /// built a GameAssembly before).
    MetaTestLinks& Meta()
    {
        if (!m_Meta)
            m_Meta.emplace();
        return *m_Meta;
    }

    std::filesystem::path m_Store;
    std::vector<std::string> m_Toasts;
    std::optional<MetaTestLinks> m_Meta;
    std::optional<testsupport::PackedBundleMode> m_Bundles;
};

/// A MetaTest on a 720 × 1280 off-screen screen, whose renderer the screens' pictures are made on.
class MetaScreenTest : public MetaTest {
protected:
    void SetUp() override
    {
        MetaTest::SetUp();
        UseScreen(720, 1280);
    }
};

}
