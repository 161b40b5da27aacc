// The bundle packer run as the build runs it, on small source trees: full entry paths, the manifest's
// hashes, the index's format, reproducible bytes, untouched unchanged files, and bad sources.
#include "content/BundleName.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/TempFolder.h"
#include "engine/device/Device.h"
#include "support/Process.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultPrefix = "Assets/Editor Default Resources/BundleResources/";

std::vector<std::string> BundleNames()
{
    std::vector<std::string> names;
    for (auto& member : engine::EnumMembers<game::kBUNDLE>())
        names.push_back(game::BundleName(game::kBUNDLE(member.Value)));
    return names;
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PackerTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Sources = m_Folder / "bundles";
        m_Out = m_Folder / "out";
    }

    void Write(const fs::path& relative, const std::string& bytes)
    {
        fs::path file = m_Sources / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    /// A small tree: two kinds with files (one nested, one picture), a hidden file, the rest empty.
    void WriteTree()
    {
        Write("scripts/Scripts/STRING_SERVER.json", R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"One"}}])");
        Write("scripts/Scripts/Story/EP01.json", R"([{"STEP":1}])");
        Write("bg/Textures/BG/Room.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\x07'));
        Write("sfx/.gitkeep", "");
    }

    testsupport::ProcessResult Pack(const fs::path& out, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args { QUILLORY_BUILD_DIR "/tools/packer/bundle_packer", m_Sources.string(), out.string() };
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunProcess(args);
    }
    nlohmann::ordered_json Json(const std::string& text)
    {
        auto json = nlohmann::ordered_json::parse(text, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << text;
        return json;
    }
    std::vector<std::string> Entries(const fs::path& bundle)
    {
        auto archive = engine::BundleArchive::Open(bundle);
        EXPECT_TRUE(archive) << bundle;
        return archive ? archive->Entries() : std::vector<std::string> {};
    }

    fs::path m_Sources, m_Out;
};

TEST_F(PackerTest, WritesEveryKindTheManifestAndTheIndex)
{
    WriteTree();
    auto run = Pack(m_Out);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    // Entries are the full source paths; hidden files are not content; kinds without sources are
    // empty archives, so every kind exists.
    std::string prefix = kDefaultPrefix;
    EXPECT_EQ(Entries(m_Out / "scripts"), (std::vector<std::string> { prefix + "Scripts/STRING_SERVER.json", prefix + "Scripts/Story/EP01.json" }));
    EXPECT_EQ(Entries(m_Out / "bg"), (std::vector<std::string> { prefix + "Textures/BG/Room.png" }));
    for (const char* empty : { "sfx", "atlas", "screeneffect" })
        EXPECT_TRUE(Entries(m_Out / empty).empty()) << empty;
    auto scripts = engine::BundleArchive::Open(m_Out / "scripts");
    ASSERT_TRUE(scripts);
    EXPECT_EQ(scripts->Read(prefix + "Scripts/Story/EP01.json"), R"([{"STEP":1}])");

    // The index, member for member.
    auto index = Json(ReadFile(m_Out / "BundleData.json"));
    std::vector<std::string> members;
    for (auto& [key, value] : index.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string> { "MANIFEST_NAME", "HASH", "BUNDLE_SIZE", "TOTAL_SIZE" }));
    ASSERT_TRUE(index["MANIFEST_NAME"].is_string());
    fs::path manifestFile = m_Out / index["MANIFEST_NAME"].get<std::string>();
    EXPECT_EQ(index["HASH"], engine::ContentHash::OfFile(manifestFile)->ToHex());
    uint64_t total = 0;
    std::vector<std::string> sized;
    for (auto& [name, size] : index["BUNDLE_SIZE"].items()) {
        sized.push_back(name);
        EXPECT_TRUE(size.is_number_unsigned());
        EXPECT_EQ(size.get<uint64_t>(), fs::file_size(m_Out / name)) << name;
        total += size.get<uint64_t>();
    }
    EXPECT_EQ(sized, BundleNames());
    EXPECT_EQ(index["TOTAL_SIZE"], total);

    // The manifest: one entry, every bundle's name in kind order with the hash of its file.
    auto manifest = engine::BundleArchive::Open(manifestFile);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->Entries(), (std::vector<std::string> { "AssetBundleManifest" }));
    auto hashes = Json(manifest->Read("AssetBundleManifest").value_or(""));
    std::vector<std::string> listed;
    for (auto& [name, hash] : hashes.items()) {
        listed.push_back(name);
        EXPECT_EQ(hash, engine::ContentHash::OfFile(m_Out / name)->ToHex()) << name;
    }
    EXPECT_EQ(listed, BundleNames());
}

TEST_F(PackerTest, ThePrefixComesFromTheBundleSetting)
{
    Write("scripts/Scripts/STRING_SERVER.json", "[]");
    fs::path setting = m_Folder / "AssetBundleSetting.json";
    std::ofstream(setting) << R"({"m_BundleResourcePath": "Assets/Bundles"})";
    auto run = Pack(m_Out, { "--setting", setting.string() });
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(Entries(m_Out / "scripts"), (std::vector<std::string> { "Assets/Bundles/Scripts/STRING_SERVER.json" }))
        << "a prefix without its closing slash gets one";
}

TEST_F(PackerTest, PackingAgainGivesTheSameBytesAndLeavesUnchangedFilesAlone)
{
    WriteTree();
    ASSERT_EQ(Pack(m_Out).ExitCode, 0);
    // The same content written again in another order, with other file times: the same bytes.
    fs::remove_all(m_Sources);
    Write("bg/Textures/BG/Room.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\x07'));
    Write("scripts/Scripts/Story/EP01.json", R"([{"STEP":1}])");
    Write("scripts/Scripts/STRING_SERVER.json", R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"One"}}])");
    fs::path second = m_Folder / "second";
    ASSERT_EQ(Pack(second).ExitCode, 0);
    std::vector<std::string> files = BundleNames();
    files.insert(files.end(), { "Android", "BundleData.json" });
    for (const std::string& file : files)
        EXPECT_EQ(ReadFile(m_Out / file), ReadFile(second / file)) << file;

    // Repacking leaves files whose bytes did not change untouched; a changed source changes its
    // bundle, the manifest and the index only.
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const std::string& file : files)
        fs::last_write_time(m_Out / file, old);
    std::string scriptsBefore = ReadFile(m_Out / "scripts");
    Write("scripts/Scripts/Story/EP01.json", R"([{"STEP":2}])");
    ASSERT_EQ(Pack(m_Out).ExitCode, 0);
    for (const std::string& file : files) {
        bool changed = fs::last_write_time(m_Out / file) != old;
        EXPECT_EQ(changed, file == "scripts" || file == "Android" || file == "BundleData.json") << file;
    }
    EXPECT_NE(ReadFile(m_Out / "scripts"), scriptsBefore);
}

TEST_F(PackerTest, BadSourcesAreNamedAndNothingIsWritten)
{
    struct Case {
        const char* m_Name;
        std::function<void()> m_Make;
        std::string m_Named;
        const char* m_What;
    };
    const Case cases[] = {
        { "broken link", [this] { fs::create_directories(m_Sources / "bgm/Sounds"); fs::create_symlink("gone.ogg", m_Sources / "bgm/Sounds/Theme.ogg"); },
            "bgm/Sounds/Theme.ogg", "cannot read" },
        { "backslash in a name", [this] { Write("etc/Bad\\Name.json", "{}"); }, "etc/Bad\\Name.json", "cannot be named" },
        { "kind is a file", [this] { fs::create_directories(m_Sources); std::ofstream(m_Sources / "lobby") << "x"; },
            "lobby", "is not a folder" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        fs::remove_all(m_Sources);
        fs::remove_all(m_Out);
        Write("scripts/Scripts/STRING_SERVER.json", "[]");
        c.m_Make();
        auto run = Pack(m_Out);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_NE(run.Output.find((m_Sources / c.m_Named).string()), std::string::npos) << run.Output;
        EXPECT_NE(run.Output.find(c.m_What), std::string::npos) << run.Output;
        EXPECT_FALSE(fs::exists(m_Out)) << "a bad tree writes nothing, not half a set";
    }
}

TEST_F(PackerTest, BadSettingsAndArgumentsAreRefused)
{
    Write("scripts/Scripts/STRING_SERVER.json", "[]");
    fs::path setting = m_Folder / "AssetBundleSetting.json";
    std::ofstream(setting) << R"({"m_BundleResourcePath": )";
    auto run = Pack(m_Out, { "--setting", setting.string() });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Output.find(setting.string()), std::string::npos) << run.Output;

    run = Pack(m_Out, { "--manifest-name", "scripts" });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Output.find("cannot be the manifest's file name"), std::string::npos) << run.Output;

    run = testsupport::RunProcess({ QUILLORY_BUILD_DIR "/tools/packer/bundle_packer", m_Sources.string() });
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Output.find("usage: bundle_packer"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_Out));
}

// The build packs assets/bundles/ into the packaged content folder the game reads from.
TEST(PackagedContent, TheBuildPackedTheBundleTextTable)
{
    fs::path folder = fs::path(engine::Device::PackagedContentFolder()) / "Android";
    auto index = nlohmann::json::parse(ReadFile(folder / "BundleData.json"), nullptr, false);
    ASSERT_FALSE(index.is_discarded());
    auto scripts = engine::BundleArchive::Open(folder / "scripts");
    ASSERT_TRUE(scripts);
    auto table = scripts->Read(std::string(kDefaultPrefix) + "Scripts/STRING_SERVER.json");
    ASSERT_TRUE(table);
    auto rows = nlohmann::json::parse(*table, nullptr, false);
    ASSERT_TRUE(rows.is_array());
    ASSERT_FALSE(rows.empty());
    for (auto& row : rows) {
        EXPECT_TRUE(row["INDEX"].is_number_integer());
        for (const char* language : { "KOREAN", "ENGLISH", "GERMAN", "FRENCH", "SPANISH", "PORTUGUESE", "INDONESIAN", "THAI", "CHINESE" })
            EXPECT_FALSE(row["SCRIPT"].value(language, "").empty()) << row["INDEX"] << " " << language;
    }
    EXPECT_EQ(index["HASH"], engine::ContentHash::OfFile(folder / index["MANIFEST_NAME"].get<std::string>())->ToHex());
}

}
