/*
 * Collects entries in memory and turns them into one zip, which libzip writes to a memory source
 * instead of a file. Add checks and stores an entry; Finish sorts pointers to the entries, passes
 * each to AddEntry, closes the archive and fetches the result with ReadBack; WriteTo hands that to
 * WriteFileAtomically. libzip reads the entry bytes only at zip_close, so m_Entries must not
 * change before then. Finish alters no member, so it can be called again after further Add calls.
 */
#include "engine/assets/BundleArchiveWriter.h"
#include "engine/assets/AtomicWrite.h"
#include "engine/assets/BundleArchive.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cstdio>
#include <zip.h>

namespace engine {

namespace {
// MS-DOS date of 1980-01-01 (year 0 since 1980, month 1, day 1) at time 00:00:00.
constexpr zip_uint16_t kFixedDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kFixedDosTime = 0;
// A plain file readable by everyone, as unzip would restore it.
constexpr zip_uint32_t kFixedUnixAttributes = 0100644u << 16;
// The end-of-central-directory record alone: the archive with no entries (libzip writes nothing).
constexpr char kEmptyArchive[22] = { 'P', 'K', 5, 6 };

// Adds one entry to an archive being built; the bytes must live until zip_close.
bool AddEntry(zip* archive, const std::string& name, const std::string& bytes, BundleCompression compression)
{
    // The 0 means libzip does not free the bytes; they stay owned by the entry.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source)
        return false;
    // Once added, the source belongs to the archive, so it is freed here only when adding fails.
    zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    auto i = zip_uint64_t(index);
    zip_int32_t method = compression == BundleCompression::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    // Level 0 selects the method's default level. If a setting fails the entry is already in the
    // archive, so the caller has to discard the whole archive.
    return zip_set_file_compression(archive, i, method, 0) == 0
        && zip_file_set_dostime(archive, i, kFixedDosTime, kFixedDosDate, 0) == 0
        && zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, kFixedUnixAttributes) == 0;
}

std::optional<std::string> ReadBack(zip_source_t* source)
{
    if (zip_source_open(source) != 0)
        return std::nullopt;
    std::optional<std::string> bytes;
    if (zip_source_seek(source, 0, SEEK_END) == 0) {
        zip_int64_t size = zip_source_tell(source);
        // zip_source_tell gives -1 on failure; the clamp keeps that from becoming a huge length,
        // and the size test below then returns none.
        std::string data(std::size_t(std::max<zip_int64_t>(size, 0)), '\0');
        if (size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0
            && zip_source_read(source, data.data(), data.size()) == size)
            bytes = std::move(data);
    }
    zip_source_close(source);
    return bytes;
}
}

bool BundleArchiveWriter::Add(std::string name, std::string bytes, BundleCompression compression)
{
    if (!BundleArchive::IsSafeEntryName(name) || name.back() == '/') {
        Log::Error("BundleArchiveWriter::Add - refused entry name \"{}\"", name);
        return false;
    }
    auto taken = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.m_Name == name; });
    if (taken != m_Entries.end()) {
        Log::Error("BundleArchiveWriter::Add - entry \"{}\" added twice", name);
        return false;
    }
    m_Entries.push_back({ std::move(name), std::move(bytes), compression });
    return true;
}

std::optional<std::string> BundleArchiveWriter::Finish() const
{
    // The length is passed explicitly because the record contains zero bytes, at which a plain C
    // string would end.
    if (m_Entries.empty())
        return std::string(kEmptyArchive, sizeof kEmptyArchive);

    // Sorting pointers avoids copying the bytes and leaves m_Entries in the order of the Add
    // calls.
    std::vector<const Entry*> sorted;
    for (auto& entry : m_Entries)
        sorted.push_back(&entry);
    // Add refuses equal names, so there are no ties and the result does not depend on the order of
    // adding. Names compare byte by byte: "a/10" comes before "a/2".
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->m_Name < b->m_Name; });

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip* archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        Log::Error("BundleArchiveWriter::Finish - cannot start an archive: {}", zip_error_strerror(&error));
        if (target)
            zip_source_free(target);
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
    // Keep the target alive past zip_close, which would otherwise free it with the archive.
    zip_source_keep(target);

    for (const Entry* entry : sorted) {
        if (!AddEntry(archive, entry->m_Name, entry->m_Bytes, entry->m_Compression)) {
            Log::Error("BundleArchiveWriter::Finish - cannot add \"{}\": {}", entry->m_Name, zip_strerror(archive));
            // Two references to the target exist by now: zip_discard drops the archive's,
            // zip_source_free the one from zip_source_keep.
            zip_discard(archive);
            zip_source_free(target);
            return std::nullopt;
        }
    }
    // Compression and writing happen here. On failure the archive stays open, so its message can
    // be read and it must be discarded; on success the handle is gone and only our reference to
    // the target remains.
    if (zip_close(archive) != 0) {
        Log::Error("BundleArchiveWriter::Finish - cannot write the archive: {}", zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(target);
        return std::nullopt;
    }
    auto bytes = ReadBack(target);
    zip_source_free(target);
    if (!bytes)
        Log::Error("BundleArchiveWriter::Finish - cannot read back the written archive");
    return bytes;
}

bool BundleArchiveWriter::WriteTo(const std::filesystem::path& file) const
{
    auto bytes = Finish();
    // When Finish fails, the target file is not touched.
    return bytes && WriteFileAtomically(file, *bytes);
}

}
