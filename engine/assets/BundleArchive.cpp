#include "engine/assets/BundleArchive.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include <libdeflate.h>
#include <zip.h>

namespace engine {

namespace {
std::string ErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string ErrorText(zip_error_t* error) { return zip_error_strerror(error); }
}

// Discards instead of closing: the archive is opened read-only, so there is nothing to write back.
void BundleArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }
void BundleArchive::Closer::operator()(libdeflate_decompressor* inflater) const { libdeflate_free_decompressor(inflater); }

// Moving member by member is enough: the buffer keeps its heap address, so the pointer libzip
// holds into it stays valid.
BundleArchive::BundleArchive(BundleArchive&&) noexcept = default;

BundleArchive& BundleArchive::operator=(BundleArchive&& other) noexcept
{
    // Close our handle before the buffer it may read from goes away.
    m_Zip.reset();
    m_Bytes = std::move(other.m_Bytes);
    m_Zip = std::move(other.m_Zip);
    m_Inflater = std::move(other.m_Inflater);
    m_Source = std::move(other.m_Source);
    m_Limits = other.m_Limits;
    m_Names = std::move(other.m_Names);
    m_Index = std::move(other.m_Index);
    return *this;
}

BundleArchive::~BundleArchive() = default;

bool BundleArchive::IsSafeEntryName(std::string_view name)
{
    // The backslash is refused on top of the ResourceFolder rules because Windows takes it as a
    // separator: "a\..\b" shows no ".." part when split at "/" alone.
    return ResourceFolder::IsSafeRelativePath(name) && name.find('\\') == std::string_view::npos;
}

std::optional<BundleArchive> BundleArchive::Open(const std::filesystem::path& file, BundleLimits limits)
{
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a missing file, a folder and a
    // failed lookup all end here.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("BundleArchive::Open - no such file {}", file.string());
        return std::nullopt;
    }
    // libzip takes an empty file for an empty archive; for a bundle it means a broken download.
    if (std::filesystem::file_size(file, ec) == 0) {
        Log::Error("BundleArchive::Open - not a zip archive (empty file): {}", file.string());
        return std::nullopt;
    }
    int code = 0;
    zip* handle = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!handle) {
        Log::Error("BundleArchive::Open - not a zip archive: {} ({})", file.string(), ErrorText(code));
        return std::nullopt;
    }
    // No buffer to keep: libzip reads from the file itself.
    return Index(std::unique_ptr<zip, Closer>(handle), file.string(), nullptr, limits);
}

std::optional<BundleArchive> BundleArchive::OpenBytes(std::string bytes, std::string label, BundleLimits limits)
{
    if (bytes.empty()) {
        Log::Error("BundleArchive::OpenBytes - not a zip archive (no bytes): {}", label);
        return std::nullopt;
    }
    // The string moves to its final place before data() is taken below; moving it afterwards could
    // leave libzip with a stale address.
    auto owned = std::make_unique<std::string>(std::move(bytes));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the buffer with us; libzip does not free it.
    zip_source_t* source = zip_source_buffer_create(owned->data(), owned->size(), 0, &error);
    zip* handle = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!handle) {
        Log::Error("BundleArchive::OpenBytes - not a zip archive: {} ({})", label, ErrorText(&error));
        // A failed zip_open_from_source leaves the source with the caller. After a success the
        // archive owns it, so only this path frees it.
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
    return Index(std::unique_ptr<zip, Closer>(handle), std::move(label), std::move(owned), limits);
}

std::optional<BundleArchive> BundleArchive::Index(std::unique_ptr<zip, Closer> handle, std::string source,
    std::unique_ptr<std::string> bytes, BundleLimits limits)
{
    // Handle and buffer move into the archive first, so an early return below closes the handle
    // before it frees the buffer.
    BundleArchive archive;
    archive.m_Bytes = std::move(bytes);
    archive.m_Zip = std::move(handle);
    archive.m_Source = std::move(source);
    archive.m_Limits = limits;
    archive.m_Inflater.reset(libdeflate_alloc_decompressor());
    if (!archive.m_Inflater) {
        Log::Error("BundleArchive::Open - out of memory opening {}", archive.m_Source);
        return std::nullopt;
    }

    zip_int64_t count = zip_get_num_entries(archive.m_Zip.get(), 0);
    // Folder entries count too: with the default limit of 100000, an archive of 100000 files and
    // one folder entry is refused.
    if (count < 0 || std::uint64_t(count) > limits.m_MaxEntries) {
        Log::Error("BundleArchive::Open - {} has {} entries, more than the limit of {}", archive.m_Source, count,
            limits.m_MaxEntries);
        return std::nullopt;
    }
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        // Raw bytes: the names are compared exactly as the packer wrote them.
        const char* raw = zip_get_name(archive.m_Zip.get(), i, ZIP_FL_ENC_RAW);
        if (!raw) {
            Log::Error("BundleArchive::Open - unreadable name of entry {} in {}", i, archive.m_Source);
            return std::nullopt;
        }
        std::string name = raw;
        // Comes before the folder test, so a folder entry with an unsafe name also refuses the
        // archive, and back() below gets a non-empty name.
        if (!IsSafeEntryName(name)) {
            Log::Error("BundleArchive::Open - refused entry name \"{}\" in {}", name, archive.m_Source);
            return std::nullopt;
        }
        if (name.back() == '/')
            continue;
        // The map holds libzip's index, which counts folder entries and so can differ from the
        // position in m_Names: with "a/" at 0 and "a/x" at 1, "a/x" maps to 1 but is m_Names[0].
        if (!archive.m_Index.emplace(name, i).second) {
            Log::Error("BundleArchive::Open - duplicate entry \"{}\" in {}", name, archive.m_Source);
            return std::nullopt;
        }
        archive.m_Names.push_back(std::move(name));
    }
    return archive;
}

std::optional<std::size_t> BundleArchive::EntrySize(std::string_view path) const
{
    auto found = m_Index.find(std::string(path));
    if (found == m_Index.end())
        return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size comes from the archive's directory without reading any data, so it is only a claim
    // until Read has compared it with the real bytes.
    if (zip_stat_index(m_Zip.get(), found->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return std::size_t(stat.size);
}

// Reads until `size` bytes have arrived or the data ends, then probes for the end. With size 100,
// an entry of 60 bytes leaves the loop with done = 60, and one of 101 bytes makes the probe return
// 1; both are refused. An empty entry skips the loop and goes straight to the probe. With `raw`
// set, `size` is the compressed size and the caller checks the CRC after inflating.
std::optional<std::string> BundleArchive::ReadExactly(std::uint64_t index, std::size_t size, bool raw,
    std::string_view path) const
{
    zip_file_t* file = zip_fopen_index(m_Zip.get(), index, raw ? ZIP_FL_COMPRESSED : 0);
    if (!file) {
        Log::Error("BundleArchive::Read - cannot open entry {} in {}: {}", path, m_Source, zip_strerror(m_Zip.get()));
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    std::size_t done = 0;
    zip_int64_t n = 0;
    while (done < bytes.size() && (n = zip_fread(file, bytes.data() + done, bytes.size() - done)) > 0)
        done += std::size_t(n);
    // One more read must find the end: it stops an entry that runs past its declared size, and
    // reaching the end is where libzip checks the CRC of what it decoded.
    char extra = 0;
    if (n >= 0 && done == bytes.size())
        n = zip_fread(file, &extra, 1);
    bool intact = n == 0 && done == bytes.size();
    // Logged before zip_fclose, because the error text is taken from the open file.
    if (!intact)
        Log::Error("BundleArchive::Read - damaged entry {} in {}: {}", path, m_Source,
            n < 0 ? zip_file_strerror(file) : "size differs from the declared size");
    zip_fclose(file);
    if (!intact)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> BundleArchive::Read(std::string_view path, std::size_t maxBytes) const
{
    auto found = m_Index.find(std::string(path));
    if (found == m_Index.end()) {
        Log::Error("BundleArchive::Read - no entry {} in {}", path, m_Source);
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    if (zip_stat_index(m_Zip.get(), found->second, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded) {
        Log::Error("BundleArchive::Read - cannot read the header of {} in {}", path, m_Source);
        return std::nullopt;
    }
    const std::size_t limit = std::min(maxBytes, m_Limits.m_MaxEntryBytes);
    if (stat.size > limit) {
        Log::Error("BundleArchive::Read - entry {} in {} has {} bytes, more than the limit of {}", path, m_Source,
            stat.size, limit);
        return std::nullopt;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        Log::Error("BundleArchive::Read - entry {} in {} is encrypted", path, m_Source);
        return std::nullopt;
    }
    auto size = std::size_t(stat.size);
    // Stored entries and other methods (rare in bundles) go through libzip, which checks the CRC.
    if (stat.comp_method != ZIP_CM_DEFLATE)
        return ReadExactly(found->second, size, false, path);

    // Deflated entries are read raw and inflated here: libdeflate inflates straight into the final
    // buffer and checks the CRC about three times as fast as libzip's zlib path.
    if (stat.comp_size > size + size / 8 + 1024) {
        Log::Error("BundleArchive::Read - damaged entry {} in {}: {} compressed bytes for {}", path, m_Source,
            stat.comp_size, size);
        return std::nullopt;
    }
    auto raw = ReadExactly(found->second, std::size_t(stat.comp_size), true, path);
    if (!raw)
        return std::nullopt;
    std::string bytes(size, '\0');
    std::size_t produced = 0;
    auto result = libdeflate_deflate_decompress(m_Inflater.get(), raw->data(), raw->size(), bytes.data(),
        bytes.size(), &produced);
    if (result != LIBDEFLATE_SUCCESS || produced != size) {
        Log::Error("BundleArchive::Read - damaged entry {} in {}: bad deflate data", path, m_Source);
        return std::nullopt;
    }
    if (libdeflate_crc32(0, bytes.data(), bytes.size()) != stat.crc) {
        Log::Error("BundleArchive::Read - damaged entry {} in {}: CRC error", path, m_Source);
        return std::nullopt;
    }
    return bytes;
}

}
