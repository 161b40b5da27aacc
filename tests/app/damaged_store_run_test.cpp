// The real game binary meeting a preference store whose bytes were overwritten between two starts:
// the start-up moves it aside, says what is true, and the new play-through is saved and found again.
#include "engine/assets/ResourceFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "support/Process.h"
#include "tests/text/StringLocal.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kDamageUI = "Start/UI Root/";

/// From the title (answering the download question when asked) to the name popup, typing `name`.
std::string NamingScript(const std::string& name, bool askedToDownload)
{
    const std::string yes = std::string(kDamageUI) + "UIPopup/Window/Buttons/Button1";
    const std::string start = std::string(kDamageUI) + "UITitle/Buttons/TouchToStart";
    const std::string field = std::string(kDamageUI) + "UIInputName/Frame/Field";
    std::ostringstream s;
    if (askedToDownload)
        s << "wait @" << yes << "\ntap @" << yes << "\n";
    s << "wait @" << start << "\nwait 1s\n";
    if (!askedToDownload) // the popup of what happened to the saved data, confirmed
        s << "tap @" << kDamageUI << "UIPopup/Window/Buttons/Button0\n";
    s << "tap @" << start << "\n"
      << "wait @" << field << "\ntap @" << field << "\ntext \"" << name << "\"\n"
      << "tap @" << kDamageUI << "UIInputName/Frame/Confirm\n"
      << "wait @" << yes << "\ntap @" << yes << "\nwait 1s\nquit\n";
    return s.str();
}

testsupport::ProcessResult RunGame(const fs::path& dir, const std::string& script)
{
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    return testsupport::RunProcess({ QUILLORY_BINARY, "--headless", "--fixed-dt", "0.05", "--seed", "3", "--now",
                                       "2026-12-22T10:00:00Z", "--language", "English", "--data-dir", (dir / "data").string(),
                                       "--input", scriptFile.string() },
        {}, 120);
}

}

TEST(DamagedStoreRun, BytesOverwrittenInTheStoreAreToldTrulyAndTheNewPlayThroughIsSaved)
{
    const fs::path dir = fs::path(testing::TempDir()) / ("damaged-store-run-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path store = dir / "data" / "preferences.db";

    auto first = RunGame(dir, NamingScript("Mina", true));
    ASSERT_EQ(first.ExitCode, 0) << first.Output;

    // Four bytes overwritten at the head of the record's row: the smallest damage that showed the fault.
    std::string bytes = engine::ReadWholeFile(store).value_or("");
    const size_t rowAt = bytes.find("UserData{");
    ASSERT_NE(rowAt, std::string::npos);
    std::fstream(store, std::ios::in | std::ios::out | std::ios::binary).seekp(std::streamoff(rowAt - 4)) << std::string(4, '\xa5');
    const std::string damaged = *engine::ReadWholeFile(store);

    // The run ends with status 0 only if the story started anew at the name popup and the name was taken.
    auto second = RunGame(dir, NamingScript("Ara", false));
    ASSERT_EQ(second.ExitCode, 0) << second.Output;
    const fs::path aside = dir / "data" / "preferences.unusable-20261222-100000.db";
    EXPECT_NE(second.Output.find("was moved to " + aside.string()), std::string::npos) << second.Output;
    EXPECT_EQ(engine::ReadWholeFile(aside), damaged) << "the damaged file is kept aside as it was";
    const auto texts = ReadStringLocal();
    ASSERT_TRUE(texts);
    EXPECT_NE(second.Output.find("the player is told of the saved data: " + texts->at(10092).at("ENGLISH")), std::string::npos)
        << second.Output;

    auto saved = engine::PreferenceStore::Open(store);
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->GetString("UserData").find("\"NAME\":\"Ara\""), std::string::npos) << "the new play-through is saved";
    saved.reset();
    fs::remove_all(dir);
}
