/*
 * Stores packed bundles in a BundleCache and checks where they land, when they are refused and how
 * they are deleted. A version is identified by a bundle name and the hex hash of its bytes, and
 * Store accepts bytes only if they match that hash. The tests then ask for the version through
 * IsCached, Verify, Deliver and Versions, and compare a Listing of the folder to catch files that
 * should not be there. Error texts are read from a LogCapture made before the failing call.
 */
#include "TempFolder.h"
#include "engine/assets/BundleArchiveWriter.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include <fstream>

using engine::BundleCache;
using engine::ContentHash;

namespace {
// A bundle with a single entry. If it cannot be packed, value() throws and the test ends there.
std::string PackOne(std::string name, std::string bytes)
{
    engine::BundleArchiveWriter writer;
    writer.Add(std::move(name), std::move(bytes));
    return writer.Finish().value();
}
}

class BundleCacheTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        // The base version creates m_Folder and is not called by itself once overridden.
        TempFolderTest::SetUp();
        m_Scripts = PackOne("Assets/Bundles/Scripts/Story/EP01.json", "{\"steps\":[1,2,3]}");
        // Computed from the packed bytes and not from the JSON inside, because the cache hashes
        // the bundle as a whole.
        m_ScriptsHash = ContentHash::Of(m_Scripts).ToHex();
    }

    std::string m_Scripts;
    std::string m_ScriptsHash;
};

TEST_F(BundleCacheTest, StoredVersionIsCachedAndDelivered)
{
    BundleCache cache(m_Folder);
    EXPECT_FALSE(cache.IsCached("scripts", m_ScriptsHash));
    ASSERT_TRUE(cache.Store("scripts", m_ScriptsHash, m_Scripts));

    EXPECT_TRUE(cache.IsCached("scripts", m_ScriptsHash));
    // The file is named by the bare hash, without an extension, in a folder named after the
    // bundle.
    EXPECT_EQ(cache.Path("scripts", m_ScriptsHash), m_Folder / "cache" / "scripts" / m_ScriptsHash);
    EXPECT_EQ(engine::ReadWholeFile(m_Folder / "cache" / "scripts" / m_ScriptsHash), m_Scripts);
    EXPECT_TRUE(cache.Verify("scripts", m_ScriptsHash));
    auto archive = cache.Deliver("scripts", m_ScriptsHash);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->Read("Assets/Bundles/Scripts/Story/EP01.json"), "{\"steps\":[1,2,3]}");

    // A hash in capitals names the same version, kept under the lowercase text.
    std::string upper = m_ScriptsHash;
    // Only the letters a to f change; the digits stay as they are.
    for (char& c : upper)
        c = char(std::toupper(c));
    EXPECT_TRUE(cache.IsCached("scripts", upper));
    EXPECT_EQ(cache.Versions("scripts"), std::vector<std::string> { m_ScriptsHash });
    EXPECT_EQ(Listing(m_Folder / "cache"), (std::vector<std::string> { "scripts", "scripts/" + m_ScriptsHash }));

    // Storing the same version again replaces the file in place.
    EXPECT_TRUE(cache.Store("scripts", upper, m_Scripts));
    // Still one file, although this time the hash was given in capitals.
    EXPECT_EQ(Listing(m_Folder / "cache"), (std::vector<std::string> { "scripts", "scripts/" + m_ScriptsHash }));
}

TEST_F(BundleCacheTest, BytesThatDoNotMatchTheirHashLeaveNothingBehind)
{
    BundleCache cache(m_Folder);
    std::string damaged = m_Scripts;
    // Changes one bit and keeps the size, so only the hash can reveal the damage.
    damaged[damaged.size() / 2] ^= 0x20;
    engine::LogCapture log;
    EXPECT_FALSE(cache.Store("scripts", m_ScriptsHash, damaged));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "expected " + m_ScriptsHash));
    EXPECT_FALSE(cache.IsCached("scripts", m_ScriptsHash));
    // Not even the cache folder may exist after a refused first store.
    EXPECT_TRUE(Listing(m_Folder).empty());

    // A good earlier copy survives a later bad download of the same version.
    ASSERT_TRUE(cache.Store("scripts", m_ScriptsHash, m_Scripts));
    EXPECT_FALSE(cache.Store("scripts", m_ScriptsHash, damaged));
    // Verify reads the stored bytes again, which shows that the refused store did not overwrite
    // them.
    EXPECT_TRUE(cache.Verify("scripts", m_ScriptsHash));
    EXPECT_EQ(Listing(m_Folder / "cache"), (std::vector<std::string> { "scripts", "scripts/" + m_ScriptsHash }));
}

TEST_F(BundleCacheTest, AFileDamagedAfterStoringFailsVerification)
{
    BundleCache cache(m_Folder);
    ASSERT_TRUE(cache.Store("scripts", m_ScriptsHash, m_Scripts));
    // Writes past the cache, straight to the path it reports, so the file name still promises the
    // old content.
    std::ofstream(*cache.Path("scripts", m_ScriptsHash), std::ios::binary | std::ios::trunc) << "not the bundle";
    engine::LogCapture log;
    EXPECT_FALSE(cache.Verify("scripts", m_ScriptsHash));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged"));
    EXPECT_FALSE(cache.Deliver("scripts", m_ScriptsHash));
    // A well-formed hash that was never stored gets a different error from a damaged file, so the
    // log can tell the two apart.
    EXPECT_FALSE(cache.Deliver("scripts", ContentHash::Of("other").ToHex()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not cached"));
}

TEST_F(BundleCacheTest, NamesAndHashesThatCouldLeaveTheCacheAreRefused)
{
    // The root is one level below the test folder, so something written through a single ".."
    // would still show up in the Listing at the end.
    BundleCache cache(m_Folder / "data");
    // The first rows have a bad name, the rest a bad hash. The name with a NUL is built with its
    // length of 9, or it would shrink to plain "scripts". "../" plus substr(3) keeps the hash at
    // its full length, so a check of the length alone would let it through.
    const std::pair<std::string, std::string> refused[] = {
        { "..", m_ScriptsHash },
        { ".", m_ScriptsHash },
        { "", m_ScriptsHash },
        { "../scripts", m_ScriptsHash },
        { "scripts/../../x", m_ScriptsHash },
        { "/tmp/scripts", m_ScriptsHash },
        { "scripts\\..\\x", m_ScriptsHash },
        { std::string("scripts\0x", 9), m_ScriptsHash },
        { "scripts", "../" + m_ScriptsHash.substr(3) },
        { "scripts", m_ScriptsHash.substr(1) },
        { "scripts", "" },
        { "scripts", "../../../../../../../../../../etc" },
    };
    for (auto& [name, hash] : refused) {
        SCOPED_TRACE(name + " " + hash);
        engine::LogCapture log;
        EXPECT_FALSE(cache.Store(name, hash, m_Scripts));
        EXPECT_FALSE(cache.IsCached(name, hash));
        EXPECT_FALSE(cache.Path(name, hash));
        EXPECT_FALSE(cache.Deliver(name, hash));
        EXPECT_FALSE(cache.DeleteOthers(name, hash));
        // Each of the five calls logs exactly one error, counted from zero for every row by the
        // new capture.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
        EXPECT_TRUE(log.Contains("refused"));
    }
    engine::LogCapture log;
    EXPECT_FALSE(cache.DeleteAll(".."));
    EXPECT_TRUE(cache.Versions("..").empty());
    // DeleteAll and Versions take no hash, so they are checked for the name alone and log one
    // error each.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(Listing(m_Folder).empty());
}

TEST_F(BundleCacheTest, DeletingRemovesEveryVersionOfOneNameOnly)
{
    BundleCache cache(m_Folder);
    // The same entry name with other content, which gives a second version of the same bundle.
    auto v2 = PackOne("Assets/Bundles/Scripts/Story/EP01.json", "{\"steps\":[1,2,3,4]}");
    auto v2Hash = ContentHash::Of(v2).ToHex();
    auto bgm = PackOne("Assets/Bundles/Bgm/title.ogg", "OggS");
    auto bgmHash = ContentHash::Of(bgm).ToHex();
    ASSERT_TRUE(cache.Store("scripts", m_ScriptsHash, m_Scripts));
    ASSERT_TRUE(cache.Store("scripts", v2Hash, v2));
    ASSERT_TRUE(cache.Store("bgm", bgmHash, bgm));
    auto both = std::vector<std::string> { m_ScriptsHash, v2Hash };
    // Versions() returns sorted text, and which of the two hashes comes first is not known
    // beforehand.
    std::sort(both.begin(), both.end());
    EXPECT_EQ(cache.Versions("scripts"), both);

    // A leftover temporary (from a crash mid-store) is neither a version nor kept by DeleteOthers.
    std::ofstream(m_Folder / "cache" / "scripts" / ".partial.tmp-1-0") << "half";
    EXPECT_EQ(cache.Versions("scripts"), both);
    EXPECT_TRUE(cache.DeleteOthers("scripts", v2Hash));
    // The leftover temporary is gone together with the older version.
    EXPECT_EQ(Listing(m_Folder / "cache" / "scripts"), std::vector<std::string> { v2Hash });

    // Stored again so that DeleteAll has two versions to remove.
    ASSERT_TRUE(cache.Store("scripts", m_ScriptsHash, m_Scripts));
    EXPECT_TRUE(cache.DeleteAll("scripts"));
    EXPECT_FALSE(cache.IsCached("scripts", m_ScriptsHash));
    EXPECT_FALSE(cache.IsCached("scripts", v2Hash));
    EXPECT_TRUE(cache.Versions("scripts").empty());
    EXPECT_TRUE(cache.IsCached("bgm", bgmHash));
    // Deleting what is not there is not an error.
    EXPECT_TRUE(cache.DeleteAll("scripts"));
    // "lobby" was never stored, so here even the bundle's folder is absent.
    EXPECT_TRUE(cache.DeleteOthers("lobby", bgmHash));
}
