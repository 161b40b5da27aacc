// The bundle packer run as the build runs it, on small source trees: full entry paths, the manifest's
// hashes, the index's format, reproducible bytes, untouched unchanged files, several source folders
// packed together, and bad sources.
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

// Runs the real packer as a child process on source trees written into a temporary folder, then
// opens what it wrote and compares entries, hashes, sizes and raw bytes. The fixture supplies the
// tree writers, the command line and the readers; a test writes sources, packs, checks the exit
// code and only then looks at the output. Failure cases expect a message naming the culprit and no
// output folder at all. The last test packs nothing and reads the content the build has already
// packed, so it needs a finished build.
constexpr const char* kDefaultPrefix = "Assets/Editor Default Resources/BundleResources/";

// Lists the names in the order of the enum's members. The tests use it both as the set of files to
// expect and as the order the index and the manifest must keep.
std::vector<std::string> BundleNames()
{
    std::vector<std::string> names;
    for (auto& member : engine::EnumMembers<game::kBUNDLE>())
        names.push_back(game::BundleName(game::kBUNDLE(member.Value)));
    return names;
}

std::string ReadFile(const fs::path& file)
{
    // Binary mode keeps the bytes as they are, which the comparisons depend on. A file that cannot
    // be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Holds one source folder and one output folder below the temporary folder. Neither is created
// here: the sources appear with the first Write, and the output folder exists only once the packer
// has made it, which is what the failure tests rely on.
class PackerTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Sources = m_Folder / "bundles";
        m_Out = m_Folder / "out";
    }

    void Write(const fs::path& relative, const std::string& bytes) { WriteIn(m_Sources, relative, bytes); }
    void WriteIn(const fs::path& root, const fs::path& relative, const std::string& bytes)
    {
        fs::path file = root / relative;
        // An output stream does not create folders, so without this a nested path would silently
        // write nothing.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    /// A small tree: two kinds with files (one nested, one picture), a hidden file, the rest empty.
    void WriteTree()
    {
        Write("scripts/Scripts/STRING_SERVER.json", R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"One"}}])");
        Write("scripts/Scripts/Story/EP01.json", R"([{"STEP":1}])");
        // The eight signature bytes are followed by 300 equal ones, 308 in all. That is not a
        // decodable picture, so the packer has to treat it as plain bytes.
        Write("bg/Textures/BG/Room.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\x07'));
        Write("sfx/.gitkeep", "");
    }

    testsupport::ProcessResult Pack(const fs::path& out, std::vector<std::string> extra = {})
    {
        return PackFolders({ m_Sources }, out, std::move(extra));
    }
    // Builds the command line in the order program, source folders, output folder, options. The
    // output folder is the last positional argument, so the number of sources can vary.
    testsupport::ProcessResult PackFolders(const std::vector<fs::path>& sources, const fs::path& out, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args { QUILLORY_BUILD_DIR "/tools/packer/bundle_packer" };
        for (const fs::path& source : sources)
            args.push_back(source.string());
        args.push_back(out.string());
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunProcess(args);
    }
    // Parses without exceptions, so bad text becomes a test failure that shows the text. The
    // ordered type keeps members as written in the file; the plain one would sort them and make
    // the order checks meaningless.
    nlohmann::ordered_json Json(const std::string& text)
    {
        auto json = nlohmann::ordered_json::parse(text, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << text;
        return json;
    }
    // An archive that does not open is recorded as a failure and gives an empty list, so it cannot
    // pass for a bundle that is rightly empty.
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
    // Two ways to be empty: sfx has a folder holding only a hidden file, while atlas and
    // screeneffect have no source folder at all.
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
    // The hash is taken over the manifest's file on disk, so the index is tied to the exact bytes
    // of the manifest.
    EXPECT_EQ(index["HASH"], engine::ContentHash::OfFile(manifestFile)->ToHex());
    uint64_t total = 0;
    std::vector<std::string> sized;
    // Checks each listed size against the file on disk and adds it up. The total is therefore the
    // sum of the bundles alone; the manifest file is not part of it.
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
    // If the entry is missing, the empty string fails to parse and Json reports it, instead of an
    // empty optional being dereferenced.
    auto hashes = Json(manifest->Read("AssetBundleManifest").value_or(""));
    std::vector<std::string> listed;
    for (auto& [name, hash] : hashes.items()) {
        listed.push_back(name);
        EXPECT_EQ(hash, engine::ContentHash::OfFile(m_Out / name)->ToHex()) << name;
    }
    // Comparing the whole list checks names, order and completeness at once: a missing, extra or
    // misplaced bundle fails here.
    EXPECT_EQ(listed, BundleNames());
}

TEST_F(PackerTest, ThePrefixComesFromTheBundleSetting)
{
    Write("scripts/Scripts/STRING_SERVER.json", "[]");
    fs::path setting = m_Folder / "AssetBundleSetting.json";
    // The stream is a temporary that closes at the end of the statement, so the setting is fully
    // on disk before the packer reads it.
    std::ofstream(setting) << R"({"m_BundleResourcePath": "Assets/Bundles"})";
    auto run = Pack(m_Out, { "--setting", setting.string() });
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // The setting "Assets/Bundles" and the file Scripts/STRING_SERVER.json must join to
    // "Assets/Bundles/Scripts/STRING_SERVER.json", not to "Assets/BundlesScripts/...".
    EXPECT_EQ(Entries(m_Out / "scripts"), (std::vector<std::string> { "Assets/Bundles/Scripts/STRING_SERVER.json" }))
        << "a prefix without its closing slash gets one";
}

TEST_F(PackerTest, PackingAgainGivesTheSameBytesAndLeavesUnchangedFilesAlone)
{
    WriteTree();
    ASSERT_EQ(Pack(m_Out).ExitCode, 0);
    // The same content written again in another order, with other file times: the same bytes.
    fs::remove_all(m_Sources);
    // These three files repeat the contents from WriteTree; change them together, or the byte
    // comparison fails for the wrong reason.
    Write("bg/Textures/BG/Room.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\x07'));
    Write("scripts/Scripts/Story/EP01.json", R"([{"STEP":1}])");
    Write("scripts/Scripts/STRING_SERVER.json", R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"One"}}])");
    fs::path second = m_Folder / "second";
    ASSERT_EQ(Pack(second).ExitCode, 0);
    std::vector<std::string> files = BundleNames();
    // BundleNames covers only the kinds, so the manifest, here named Android, and the index are
    // added by hand.
    files.insert(files.end(), { "Android", "BundleData.json" });
    for (const std::string& file : files)
        EXPECT_EQ(ReadFile(m_Out / file), ReadFile(second / file)) << file;

    // Repacking leaves files whose bytes did not change untouched; a changed source changes its
    // bundle, the manifest and the index only.
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // Setting the times back a whole day makes a rewrite stand out, even if it happens within the
    // same clock tick as the first packing.
    for (const std::string& file : files)
        fs::last_write_time(m_Out / file, old);
    std::string scriptsBefore = ReadFile(m_Out / "scripts");
    Write("scripts/Scripts/Story/EP01.json", R"([{"STEP":2}])");
    ASSERT_EQ(Pack(m_Out).ExitCode, 0);
    for (const std::string& file : files) {
        // A time that still equals the old one means the file was not written again. Only the
        // bundle holding EP01.json, the manifest that lists its hash and the index that holds the
        // manifest's hash may differ.
        bool changed = fs::last_write_time(m_Out / file) != old;
        EXPECT_EQ(changed, file == "scripts" || file == "Android" || file == "BundleData.json") << file;
    }
    // A new file time would also come from writing the same bytes again, so the content itself is
    // compared too.
    EXPECT_NE(ReadFile(m_Out / "scripts"), scriptsBefore);
}

// The build packs the hand-written sources and the generated content together: later folders add
// files to the same kinds, the entries come in path order whichever folder they are from.
TEST_F(PackerTest, SeveralSourceFoldersAreOneSetOfBundles)
{
    fs::path generated = m_Folder / "generated";
    Write("scripts/Scripts/Story/EP01.json", R"([{"STEP":1}])");
    Write("bg/Textures/BG/Hand.png", "drawn by hand");
    // Alley and Zoo sort on either side of Hand, which lies in the other folder. Only sorting the
    // merged set gives Alley, Hand, Zoo; packing folder by folder would give Hand, Alley, Zoo.
    WriteIn(generated, "bg/Textures/BG/Alley.png", "generated");
    WriteIn(generated, "bg/Textures/BG/Zoo.png", "generated too");
    // The illust kind exists only in the second folder, so kinds must be gathered from all the
    // folders, not just the first.
    WriteIn(generated, "illust/Textures/Illust/clip.mp4", "a clip");
    auto run = PackFolders({ m_Sources, generated }, m_Out);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    std::string prefix = kDefaultPrefix;
    EXPECT_EQ(Entries(m_Out / "bg"), (std::vector<std::string> { prefix + "Textures/BG/Alley.png", prefix + "Textures/BG/Hand.png",
                                         prefix + "Textures/BG/Zoo.png" }));
    EXPECT_EQ(Entries(m_Out / "illust"), (std::vector<std::string> { prefix + "Textures/Illust/clip.mp4" }));
    EXPECT_EQ(Entries(m_Out / "scripts"), (std::vector<std::string> { prefix + "Scripts/Story/EP01.json" }));
    auto bg = engine::BundleArchive::Open(m_Out / "bg");
    ASSERT_TRUE(bg);
    // The contents differ between the folders, so reading them back shows that each entry was
    // filled from its own file.
    EXPECT_EQ(bg->Read(prefix + "Textures/BG/Alley.png"), "generated");
    EXPECT_EQ(bg->Read(prefix + "Textures/BG/Hand.png"), "drawn by hand");

    // The same files split differently between the folders make the same bytes.
    fs::path other = m_Folder / "other", otherOut = m_Folder / "other_out";
    WriteIn(other, "scripts/Scripts/Story/EP01.json", R"([{"STEP":1}])");
    WriteIn(other, "bg/Textures/BG/Hand.png", "drawn by hand");
    WriteIn(other, "bg/Textures/BG/Zoo.png", "generated too");
    fs::path rest = m_Folder / "rest";
    WriteIn(rest, "bg/Textures/BG/Alley.png", "generated");
    WriteIn(rest, "illust/Textures/Illust/clip.mp4", "a clip");
    // Zoo.png has moved next to Hand.png, and the folder with Alley.png now comes first. Neither
    // the split nor the order of the arguments may show in the output.
    ASSERT_EQ(PackFolders({ rest, other }, otherOut).ExitCode, 0);
    for (const char* file : { "bg", "illust", "scripts", "Android", "BundleData.json" })
        EXPECT_EQ(ReadFile(m_Out / file), ReadFile(otherOut / file)) << file;
}

TEST_F(PackerTest, OnePathInTwoFoldersIsRefusedNamingBoth)
{
    fs::path generated = m_Folder / "generated";
    Write("bg/Textures/BG/Room.png", "by hand");
    WriteIn(generated, "bg/Textures/BG/Room.png", "generated");
    // A file without a clash, so there is something that could be packed and the missing output
    // folder below means a refusal of the whole set.
    WriteIn(generated, "bg/Textures/BG/Other.png", "fine");
    auto run = PackFolders({ m_Sources, generated }, m_Out);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Output.find((m_Sources / "bg/Textures/BG/Room.png").string()), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find((generated / "bg/Textures/BG/Room.png").string()), std::string::npos) << run.Output;
    EXPECT_FALSE(fs::exists(m_Out)) << "which of the two files the game would get cannot be guessed: nothing is packed";

    // A source folder that does not exist is a mistyped path, not an empty set of content.
    fs::remove_all(generated);
    run = PackFolders({ m_Sources, generated }, m_Out);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Output.find(generated.string() + " is not a folder"), std::string::npos) << run.Output;
    EXPECT_FALSE(fs::exists(m_Out));
}

TEST_F(PackerTest, BadSourcesAreNamedAndNothingIsWritten)
{
    // One bad tree: m_Make spoils the sources, m_Named is the path below the source folder that
    // the output must contain, and m_What is the wording of the fault.
    struct Case {
        const char* m_Name;
        std::function<void()> m_Make;
        std::string m_Named;
        const char* m_What;
    };
    // The link points to a target that does not exist. The second name holds one real backslash,
    // an ordinary character in a POSIX file name. In the third case a plain file stands where a
    // kind's folder belongs.
    const Case cases[] = {
        { "broken link", [this] { fs::create_directories(m_Sources / "bgm/Sounds"); fs::create_symlink("gone.ogg", m_Sources / "bgm/Sounds/Theme.ogg"); },
            "bgm/Sounds/Theme.ogg", "cannot read" },
        { "backslash in a name", [this] { Write("etc/Bad\\Name.json", "{}"); }, "etc/Bad\\Name.json", "cannot be named" },
        { "kind is a file", [this] { fs::create_directories(m_Sources); std::ofstream(m_Sources / "lobby") << "x"; },
            "lobby", "is not a folder" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        // Both folders are cleared so that one case's fault, or its output, cannot decide the next
        // case.
        fs::remove_all(m_Sources);
        fs::remove_all(m_Out);
        // A good file goes in beside the bad one, so an empty source tree cannot be the reason
        // that nothing is written.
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
    // The JSON breaks off after the colon, so the file exists but does not parse. The message must
    // name the setting file.
    std::ofstream(setting) << R"({"m_BundleResourcePath": )";
    auto run = Pack(m_Out, { "--setting", setting.string() });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Output.find(setting.string()), std::string::npos) << run.Output;

    // A bundle is already called scripts, so a manifest of that name would claim the same file.
    run = Pack(m_Out, { "--manifest-name", "scripts" });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Output.find("cannot be the manifest's file name"), std::string::npos) << run.Output;

    // One folder alone leaves either the sources or the output unnamed. A wrong call ends with
    // code 2 and the usage text, whereas the bad inputs above end with 1.
    run = testsupport::RunProcess({ QUILLORY_BUILD_DIR "/tools/packer/bundle_packer", m_Sources.string() });
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Output.find("usage: bundle_packer"), std::string::npos);
    // Checked once at the end, this covers all three runs, since nothing in between removes the
    // folder.
    EXPECT_FALSE(fs::exists(m_Out));
}

// The build packs assets/bundles/ and the generated content into the packaged content folder the game
// reads from.
TEST(PackagedContent, TheBuildPackedTheBundleTextTableAndTheGeneratedPictures)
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
    // Without this an empty table would pass, as the loop below would check nothing.
    ASSERT_FALSE(rows.empty());
    for (auto& row : rows) {
        EXPECT_TRUE(row["INDEX"].is_number_integer());
        // An absent language falls back to the empty string, so a missing column and a blank one
        // fail alike, with the row's index in the message.
        for (const char* language : { "KOREAN", "ENGLISH", "GERMAN", "FRENCH", "SPANISH", "PORTUGUESE", "INDONESIAN", "THAI", "CHINESE" })
            EXPECT_FALSE(row["SCRIPT"].value(language, "").empty()) << row["INDEX"] << " " << language;
    }
    EXPECT_EQ(index["HASH"], engine::ContentHash::OfFile(folder / index["MANIFEST_NAME"].get<std::string>())->ToHex());

    auto bg = engine::BundleArchive::Open(folder / "bg");
    ASSERT_TRUE(bg);
    auto generated = bg->Read(std::string(kDefaultPrefix) + "Textures/BG/room_day.png");
    ASSERT_TRUE(generated) << "the build's generated backgrounds are packed";
    // The packed picture must match the build's generated file byte for byte, which also catches a
    // bundle left over from an earlier generation.
    EXPECT_EQ(*generated, ReadFile(QUILLORY_BUILD_DIR "/bundles/bg/Textures/BG/room_day.png"));
}

}
