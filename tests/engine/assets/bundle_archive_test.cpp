#include "TempFolder.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleArchiveWriter.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include <fstream>
#include <zip.h>

using engine::BundleArchive;
using engine::BundleArchiveWriter;
using engine::BundleCompression;

namespace {
// What goes into an archive, kept by the tests so that they can compare it with what comes out.
struct SourceEntry {
    std::string name;
    std::string bytes;
    BundleCompression compression;
};

// Entries that differ in what could go wrong: long repetitive text, binary data, no data at all,
// and a name outside ASCII. They are deliberately not in name order, which the sorting checks
// depend on.
std::vector<SourceEntry> SampleEntries()
{
    std::string script;
    for (int i = 0; i < 4000; ++i)
        script += "{\"cmd\":\"TALK\",\"who\":\"Mira\",\"line\":" + std::to_string(i) + "},";
    std::string binary;
    // The multiplier is odd, so each run of 256 bytes holds every byte value once, NUL included:
    // 0, 239, 222 and so on. The largest product, about 554 million, still fits an int.
    for (int i = 0; i < 70000; ++i)
        binary += char((i * 7919) & 0xff);
    // The last content is built with its length of 3, since a plain literal would end at the NUL
    // after "a".
    return {
        { "Assets/Bundles/Scripts/Story/EP01.json", script, BundleCompression::Deflate },
        { "Assets/Bundles/Bg/night.png", binary, BundleCompression::Store },
        { "Assets/Bundles/Etc/empty.txt", "", BundleCompression::Deflate },
        { "Assets/Bundles/Etc/\xEC\x9D\xB4\xEB\xA6\x84.txt", std::string("a\0b", 3), BundleCompression::Deflate },
    };
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be opened as soon as the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// An archive made with libzip itself, so that it can hold names and methods our writer never writes.
void CraftArchive(const std::filesystem::path& file, const std::vector<std::string>& names,
    std::string_view data = "payload", zip_int32_t method = ZIP_CM_STORE)
{
    // The ASSERT macros need a function returning void and leave only this helper, so a caller
    // carries on after a failure here.
    int code = 0;
    // ZIP_TRUNCATE drops what the file held before; the test of escaping names crafts the same
    // file again for each name.
    zip* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(archive);
    for (auto& name : names) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so data must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << name;
        ASSERT_EQ(zip_set_file_compression(archive, zip_uint64_t(index), method, 0), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}
}

class BundleArchiveTest : public TempFolderTest {
protected:
    // Returns a value, so it can only use EXPECT; if Finish gives nothing, the test goes on with
    // an empty string.
    std::string Pack(const std::vector<SourceEntry>& entries)
    {
        BundleArchiveWriter writer;
        for (auto& e : entries)
            EXPECT_TRUE(writer.Add(e.name, e.bytes, e.compression)) << e.name;
        auto bytes = writer.Finish();
        EXPECT_TRUE(bytes);
        return bytes.value_or("");
    }
};

TEST_F(BundleArchiveTest, WrittenEntriesReadBackFromFileAndFromMemory)
{
    auto entries = SampleEntries();
    auto bytes = Pack(entries);
    WriteFile(m_Folder / "scripts.zip", bytes);

    auto fromFile = BundleArchive::Open(m_Folder / "scripts.zip");
    // The second argument is a label that stands in for a file path in Source() and in error
    // messages.
    auto fromMemory = BundleArchive::OpenBytes(bytes, "downloaded scripts");
    ASSERT_TRUE(fromFile);
    ASSERT_TRUE(fromMemory);
    for (const BundleArchive* archive : { &*fromFile, &*fromMemory }) {
        SCOPED_TRACE(archive->Source());
        // Written sorted by name, whatever order they were added in.
        std::vector<std::string> names;
        for (auto& e : entries)
            names.push_back(e.name);
        // Entries() must come back in this order, although SampleEntries starts with the Scripts
        // entry, which sorts last.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(archive->Entries(), names);
        for (auto& e : entries) {
            EXPECT_TRUE(archive->Contains(e.name));
            EXPECT_EQ(archive->EntrySize(e.name), e.bytes.size());
            EXPECT_EQ(archive->Read(e.name), e.bytes) << e.name;
        }
        EXPECT_FALSE(archive->Contains("Assets/Bundles/Scripts/Story/EP02.json"));
        // A folder is not an entry, even when entries lie below it.
        EXPECT_FALSE(archive->Contains("Assets/Bundles/Scripts"));
    }

    // A moved archive (as the cache hands them out) still reads from its buffer.
    BundleArchive moved = std::move(*fromMemory);
    EXPECT_EQ(moved.Read(entries[0].name), entries[0].bytes);
}

TEST_F(BundleArchiveTest, PackingTwiceGivesIdenticalBytesWithAFixedTime)
{
    auto entries = SampleEntries();
    auto first = Pack(entries);
    // Reversing the input shows that the bytes depend on the entries alone and not on the order of
    // the Add calls.
    std::reverse(entries.begin(), entries.end());
    auto second = Pack(entries);
    EXPECT_EQ(first, second);

    // The first local header's modification time and date (offsets 10..13): 00:00, 1980-01-01.
    ASSERT_GT(first.size(), 14u);
    EXPECT_EQ(first.substr(0, 4), "PK\x03\x04");
    // Both fields are little-endian. The date 0x0021 is year 0 counted from 1980, month 1 (1 << 5)
    // and day 1. The length 4 is given because the text begins with NULs.
    EXPECT_EQ(first.substr(10, 4), std::string("\x00\x00\x21\x00", 4));

    BundleArchiveWriter writer;
    for (auto& e : entries)
        writer.Add(e.name, e.bytes, e.compression);
    ASSERT_TRUE(writer.WriteTo(m_Folder / "out.zip"));
    EXPECT_EQ(engine::ReadWholeFile(m_Folder / "out.zip"), first);
    // Nothing but the finished file may remain, so a temporary left by WriteTo would fail here.
    EXPECT_EQ(Listing(m_Folder), std::vector<std::string> { "out.zip" });
}

TEST_F(BundleArchiveTest, AnArchiveWithoutEntriesOpens)
{
    auto archive = BundleArchive::OpenBytes(Pack({}), "empty bundle");
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->Entries().empty());
}

TEST_F(BundleArchiveTest, AFileThatIsNotAZipIsRefusedNamingIt)
{
    auto real = Pack(SampleEntries());
    // A zip keeps its directory at the end, so both cut files lack it. The 30 bytes of the last
    // case are just the fixed part of the first local header.
    const std::pair<const char*, std::string> cases[] = {
        { "empty.zip", "" },
        { "text.zip", "{\"this\": \"is JSON, not an archive\"}" },
        { "truncated.zip", real.substr(0, real.size() / 2) },
        { "header-only.zip", real.substr(0, 30) },
    };
    for (auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteFile(m_Folder / name, bytes);
        // A new capture for each case, so that a line logged for an earlier one cannot satisfy the
        // checks.
        engine::LogCapture log;
        EXPECT_FALSE(BundleArchive::Open(m_Folder / name));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, name));
        EXPECT_FALSE(BundleArchive::OpenBytes(bytes, std::string("bytes of ") + name));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("bytes of ") + name));
    }
    engine::LogCapture log;
    EXPECT_FALSE(BundleArchive::Open(m_Folder / "absent.zip"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "absent.zip"));
}

TEST_F(BundleArchiveTest, EntryNamesThatCouldEscapeAreRefused)
{
    const char* escaping[] = {
        "../evil.txt",
        "Assets/Bundles/../../evil.txt",
        "Assets/..",
        "/etc/evil.txt",
        "Assets\\Bundles\\evil.txt",
        "..\\evil.txt",
    };
    for (const char* name : escaping) {
        SCOPED_TRACE(name);
        auto file = m_Folder / "crafted.zip";
        // One bad name among good ones is enough to refuse the whole archive, not just that entry.
        CraftArchive(file, { "Assets/Bundles/good.txt", name });
        engine::LogCapture log;
        EXPECT_FALSE(BundleArchive::Open(file));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, name));

        BundleArchiveWriter writer;
        // The writer applies the same rule, and a refused name must not be counted.
        EXPECT_FALSE(writer.Add(name, "x"));
        EXPECT_EQ(writer.Count(), 0u);
    }
    // The same archive with only safe names opens, so it was the name that was refused.
    CraftArchive(m_Folder / "crafted.zip", { "Assets/Bundles/good.txt", "Assets/Bundles/..good/x.txt" });
    // "..good" begins with two dots but is not the path segment "..", so names are judged by whole
    // segments.
    auto archive = BundleArchive::Open(m_Folder / "crafted.zip");
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->Read("Assets/Bundles/..good/x.txt"), "payload");
}

TEST_F(BundleArchiveTest, WriterRefusesFolderNamesAndDuplicates)
{
    BundleArchiveWriter writer;
    engine::LogCapture log;
    EXPECT_TRUE(writer.Add("Assets/a.txt", "1"));
    EXPECT_FALSE(writer.Add("Assets/a.txt", "2"));
    EXPECT_FALSE(writer.Add("Assets/", ""));
    EXPECT_FALSE(writer.Add("", ""));
    EXPECT_EQ(writer.Count(), 1u);
    // One error each for the duplicate, the folder name ending in a slash, and the empty name.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Assets/a.txt"));
}

TEST_F(BundleArchiveTest, EntriesOverTheLimitAreNotRead)
{
    auto bytes = Pack({ { "Assets/big.bin", std::string(1001, 'x'), BundleCompression::Deflate },
        { "Assets/fits.bin", std::string(1000, 'y'), BundleCompression::Store } });
    auto archive = BundleArchive::OpenBytes(bytes, "limited", { .m_MaxEntryBytes = 1000 });
    ASSERT_TRUE(archive);
    engine::LogCapture log;
    EXPECT_FALSE(archive->Read("Assets/big.bin"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Assets/big.bin"));
    EXPECT_EQ(archive->Read("Assets/fits.bin"), std::string(1000, 'y'));
    log.Clear();
    EXPECT_FALSE(archive->Read("Assets/fits.bin", 999)) << "the caller's limit for the kind of entry holds too";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Assets/fits.bin in limited has 1000 bytes, more than the limit of 999"));

    EXPECT_FALSE(BundleArchive::OpenBytes(bytes, "too many", { .m_MaxEntries = 1 }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "too many"));
}

TEST_F(BundleArchiveTest, DamagedAndMissingEntriesAreErrorsNotCrashes)
{
    std::string content;
    for (int i = 0; i < 2000; ++i)
        content += "{\"line\":" + std::to_string(i * 37 % 1000) + "},";
    for (auto compression : { BundleCompression::Store, BundleCompression::Deflate }) {
        SCOPED_TRACE(compression == BundleCompression::Store ? "stored" : "deflated");
        auto bytes = Pack({ { "Assets/entry.json", content, compression } });
        // Flip one byte of the entry's data, after the local header (30 bytes, the name, the extra
        // field): the archive still opens, the entry fails its check.
        auto nameLength = std::uint8_t(bytes[26]) | std::uint8_t(bytes[27]) << 8;
        auto extraLength = std::uint8_t(bytes[28]) | std::uint8_t(bytes[29]) << 8;
        // With the 17-character name and no extra field this is byte 30 + 17 + 0 + 200 = 247. The
        // lengths are two-byte little-endian values, cast to unsigned first so that a byte from
        // 0x80 up does not turn negative. The content is long so that offset 200 still falls
        // inside the data once deflated.
        bytes[30 + nameLength + extraLength + 200] ^= 0x04;
        auto archive = BundleArchive::OpenBytes(bytes, "damaged bundle");
        // The directory is untouched, so opening succeeds and the damage is found only when the
        // entry is read.
        ASSERT_TRUE(archive);

        engine::LogCapture log;
        EXPECT_FALSE(archive->Read("Assets/entry.json"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged entry Assets/entry.json in damaged bundle"));
        EXPECT_FALSE(archive->Read("Assets/absent.txt"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no entry Assets/absent.txt in damaged bundle"));
    }
}

TEST_F(BundleArchiveTest, EntriesCompressedByOtherToolsAreReadThroughLibzip)
{
    // The 1 asks whether libzip can compress with bzip2, not just unpack it, because the test
    // makes the archive itself.
    if (!zip_compression_method_supported(ZIP_CM_BZIP2, 1))
        GTEST_SKIP() << "this libzip has no bzip2";
    std::string content(100000, 'z');
    CraftArchive(m_Folder / "bzip2.zip", { "Assets/Bundles/Bgm/a.txt" }, content, ZIP_CM_BZIP2);
    auto archive = BundleArchive::Open(m_Folder / "bzip2.zip");
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->Read("Assets/Bundles/Bgm/a.txt"), content);
}
