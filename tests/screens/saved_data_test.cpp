// What the player meets when the device's store fails, played from the start scene: a store whose
// bytes were overwritten is moved aside, what could be read is kept and the new play-through saves; a
// store that cannot be written is said so, the play goes on from memory, and once it can be written
// the record reaches it and the player hears it once.
#include "WholeGameFixture.h"
#include "data/DataManager.h"
#include "engine/assets/ResourceFolder.h"
#include "screens/SavedDataNotice.h"
#include "server/DeviceSigner.h"
#include "server/FirebaseManager.h"
#include "server/NetworkManager.h"
#include "server/RequestSignature.h"
#include "server/ServerTransport.h"
#include "shell/PreferenceManager.h"
#include "shell/UIToast.h"
#include "text/TextManager.h"
#include <fstream>

using game::DataManager;
using game::SavedDataNotice;
namespace fs = std::filesystem;

namespace {

class SavedDataStart : public startup::WholeGameTest {
protected:
    void TearDown() override
    {
        game::PreferenceManager::Instance()->SetStore(nullptr);
        WholeGameTest::TearDown();
    }

    /// A new player named `name`, past the name popup; the scene closed again.
    void PlayUntilNamed(const std::string& name)
    {
        Start();
        ASSERT_TRUE(ReachTitle());
        ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart")));
        ASSERT_TRUE(EnterName(name));
        CloseScene();
    }

    std::string Told() { return ShownPopup() ? ShownPopup()->m_LabelText->Text() : std::string(); }
    static std::string Local(int32_t code) { return game::TextManager::Instance().GetLocalText(code); }

    /// The text of the toast on screen, or empty.
    std::string Toasted() const
    {
        engine::Node* root = game::GameManager::Instance()->GetUIRoot();
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (auto* toast = root->Child(i)->GetComponent<game::UIToast>(); toast && root->Child(i)->ActiveSelf())
                return toast->m_LabelText->Text();
        return {};
    }
};

}

TEST_F(SavedDataStart, AStoreWithOverwrittenBytesIsMovedAsideTheTruthIsToldAndTheNewPlayThroughSaves)
{
    PlayUntilNamed("Mina");
    auto* store = engine::PreferenceStore::Default();
    // The device's settings (consent, sign-in kind, volumes) are kept beside the record.
    const std::string settings = store->GetString("SettingData");
    ASSERT_FALSE(settings.empty());
    const std::string record = store->GetString("UserData");
    const fs::path file = store->Path();
    engine::PreferenceStore::SetDefault(nullptr);

    // Four bytes overwritten: the head of the record's row in the file, as a stray write would leave it.
    std::string bytes = *engine::ReadWholeFile(file);
    const size_t rowAt = bytes.find("UserData" + record);
    ASSERT_NE(rowAt, std::string::npos) << "the record is in the file";
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(std::streamoff(rowAt - 4)) << std::string(4, '\xa5');
    const std::string damaged = *engine::ReadWholeFile(file);

    engine::PreferenceStore::SetDefault(engine::PreferenceStore::OpenOrRecover(file));
    store = engine::PreferenceStore::Default();
    ASSERT_EQ(store->HowOpened().Result, engine::PreferenceStore::Opening::Outcome::Renewed);
    EXPECT_EQ(engine::ReadWholeFile(store->HowOpened().Aside), damaged) << "the damaged file is kept aside as it was";
    EXPECT_EQ(store->GetString("SettingData"), settings) << "what could be read is kept";
    EXPECT_FALSE(store->HasKey("UserData"));

    Start();
    ASSERT_TRUE(RunUntil([&] { return Title() && Title()->IsReady(); }));
    EXPECT_EQ(Told(), Local(SavedDataNotice::kTEXT_LOST_PROGRESS)) << "the story starts anew and the old record is kept aside: both true";
    ASSERT_TRUE(TapPopupButton(0));
    ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart")));
    ASSERT_TRUE(EnterName("Ara"));
    CloseScene();

    // The new play-through was saved: the next start finds it and tells nothing.
    engine::PreferenceStore::SetDefault(engine::PreferenceStore::OpenOrRecover(file));
    EXPECT_EQ(engine::PreferenceStore::Default()->HowOpened().Result, engine::PreferenceStore::Opening::Outcome::Opened);
    Start();
    ASSERT_TRUE(RunUntil([&] { return Title() && Title()->IsReady(); }));
    EXPECT_EQ(DataManager::Instance()->UserData()->NAME, "Ara");
    EXPECT_EQ(ShownPopup(), nullptr);
}

TEST_F(SavedDataStart, AStoreThatCannotBeWrittenIsSaidSoThePlayGoesOnAndNothingIsLostOnceItCanBe)
{
    // The store's folder sits under a regular file, so that no one (root included, who is not stopped
    // by permissions) can create it; removing the file is the folder becoming writable. The bundles
    // are cached in the test's own folder as before.
    const fs::path blocker = m_Dir / "blocked";
    std::ofstream(blocker) << "in the way\n";
    const fs::path file = blocker / "data" / "preferences.db";
    engine::PreferenceStore::SetDefault(engine::PreferenceStore::OpenOrRecover(file));

    Start();
    ASSERT_TRUE(ReachTitle());
    EXPECT_EQ(Told(), Local(SavedDataNotice::kTEXT_NOT_SAVING)) << "the truth: progress cannot be saved on this device";
    ASSERT_TRUE(TapPopupButton(0));
    ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart")));
    ASSERT_TRUE(EnterName("Mina")) << "the play goes on";
    EXPECT_EQ(DataManager::Instance()->UserData()->NAME, "Mina") << "the operation was not undone";
    EXPECT_FALSE(game::PreferenceManager::Instance()->IsSaving());

    // The folder can be written again; within the retry period, without a tap, the record is saved.
    fs::remove(blocker);
    bool toasted = false;
    int toasts = 0;
    std::string before;
    RunUntil([&] {
        const std::string now = Toasted();
        if (!now.empty() && now != before)
            ++toasts;
        before = now;
        toasted = toasted || now == Local(SavedDataNotice::kTEXT_SAVING_AGAIN);
        return false;
    }, int(60 * (game::PreferenceManager::kRETRY_SECONDS + 5)));
    EXPECT_TRUE(game::PreferenceManager::Instance()->IsSaving());
    EXPECT_TRUE(toasted) << "the player hears that saving works again";
    EXPECT_EQ(toasts, 1) << "once";
    CloseScene();

    auto reopened = engine::PreferenceStore::Open(file);
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened->GetString("UserData").find("\"NAME\":\"Mina\""), std::string::npos) << "nothing was lost";
    EXPECT_FALSE(reopened->GetString("SettingData").empty());
}

TEST_F(SavedDataStart, WithAGameServerTheMessageNamesTheAccountThatRestoresTheProgress)
{
    struct Case {
        const char* Name;
        bool ReadableIdentity; // the damage spares the rows of the device's identity
        bool Held;
        int32_t Text;
    };
    const Case cases[] = {
        { "damaged, the account read back", true, false, SavedDataNotice::kTEXT_DAMAGED_ACCOUNT_KEPT },
        { "damaged, the account lost", false, false, SavedDataNotice::kTEXT_DAMAGED_ACCOUNT_LOST },
        { "cannot be written", false, true, SavedDataNotice::kTEXT_NOT_SAVING },
    };
    const std::string identifier(32, 'c');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path folder = m_Dir / c.Name;
        fs::path file = folder / "preferences.db";
        {
            auto store = engine::PreferenceStore::Open(file);
            ASSERT_TRUE(store);
            store->SetString(engine::Device::kIdentifierKey, identifier);
            store->SetString(game::DeviceSigner::kPREF_SECRET, "s3cr3t");
            store->SetString("UserData", "{\"NAME\":\"Mina\"}");
        }
        const std::string bytes = *engine::ReadWholeFile(file);
        const size_t at = c.ReadableIdentity ? bytes.find("UserData{") - 4 : 0;
        std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(std::streamoff(at)) << std::string(c.ReadableIdentity ? 4 : 100, '\xa5');
        if (c.Held) {
            std::ofstream(folder / "blocked") << "in the way\n";
            file = folder / "blocked" / "preferences.db";
        }
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::OpenOrRecover(file));

        Start();
        Step();
        // A server that is never asked anything here: only whether there is one counts.
        game::NetworkManager::Instance()->SetTransport(std::make_unique<game::HttpServerTransport>("http://127.0.0.1:9"));
        const std::string uuid = game::FirebaseManager::GetUUID();
        EXPECT_EQ(uuid == identifier, c.ReadableIdentity);
        std::string expected = Local(c.Text) + "\n" + Local(SavedDataNotice::kTEXT_ACCOUNT_ID);
        expected.replace(expected.find("{0}"), 3, uuid);
        if (c.ReadableIdentity) {
            std::string code = Local(SavedDataNotice::kTEXT_RESTORE_CODE);
            expected += "\n" + code.replace(code.find("{0}"), 3, game::signature::RestoreCode("s3cr3t"));
        }
        EXPECT_EQ(SavedDataNotice::AtSignIn(), expected);
        game::NetworkManager::Instance()->SetTransport(nullptr);
        CloseScene();
        engine::PreferenceStore::SetDefault(nullptr);
    }
}
