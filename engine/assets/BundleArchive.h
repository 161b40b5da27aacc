#pragma once
// A content bundle opened for reading: a zip archive whose entries are addressed by their full source
// path ("Assets/Bundles/Scripts/Story/EP01.json"). Everything about it is treated as outside input:
// an archive with an entry name that could escape a folder (".." parts, an absolute path, a backslash)
// or with duplicate names is refused whole, and an entry larger than the limit is never read.
// Entries are read into memory on request; the archive keeps no entry bytes itself.
// Move-only; one thread at a time (libzip's handle is not shared between threads).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct zip;
struct libdeflate_decompressor;

namespace engine {

/// Bounds on what an archive may make us read.
struct BundleLimits {
    std::size_t m_MaxEntryBytes { std::size_t(512) << 20 };
    std::size_t m_MaxEntries { 100000 };
};

class BundleArchive {
public:
    /// Opens an archive file, which stays open (and is read lazily) while the archive lives.
    /// None, with an error naming the file, when it is missing, not a zip, or has a refused entry.
    static std::optional<BundleArchive> Open(const std::filesystem::path& file, BundleLimits limits = {});
    /// Opens an archive held in memory (the bytes are moved in and kept). `label` names the bytes in
    /// messages, e.g. the URL they came from.
    static std::optional<BundleArchive> OpenBytes(std::string bytes, std::string label, BundleLimits limits = {});

    BundleArchive(BundleArchive&&) noexcept;
    BundleArchive& operator=(BundleArchive&&) noexcept;
    ~BundleArchive();

    /// The file entries' names in archive order (folder entries, ending in '/', are left out).
    const std::vector<std::string>& Entries() const { return m_Names; }
    bool Contains(std::string_view path) const { return m_Index.contains(std::string(path)); }
    /// The entry's declared uncompressed size; none when absent.
    std::optional<std::size_t> EntrySize(std::string_view path) const;
    /// The whole entry; none with a logged error naming archive and entry when it is absent, over
    /// the size limit (the archive's, or `maxBytes` when smaller: the caller's limit for that kind of
    /// entry), or damaged (bad data or checksum). The size is checked before anything is inflated.
    std::optional<std::string> Read(std::string_view path, std::size_t maxBytes = SIZE_MAX) const;

    /// What messages call this archive: its file path or the label it was opened with.
    const std::string& Source() const { return m_Source; }

    /// Whether an entry name stays inside the folder it would be unpacked into: relative, no ".."
    /// part, no backslash, no NUL, not empty.
    static bool IsSafeEntryName(std::string_view name);

private:
    struct Closer {
        void operator()(zip* archive) const;
        void operator()(libdeflate_decompressor* inflater) const;
    };
    BundleArchive() = default;
    static std::optional<BundleArchive> Index(std::unique_ptr<zip, Closer> handle, std::string source,
        std::unique_ptr<std::string> bytes, BundleLimits limits);
    /// Exactly `size` bytes of an entry, decoded by libzip or `raw` as stored; none (logged) otherwise.
    std::optional<std::string> ReadExactly(std::uint64_t index, std::size_t size, bool raw, std::string_view path) const;

    // In-memory archives: libzip reads from this buffer, so it is declared before m_Zip (and so
    // outlives it) and held by pointer (a moved std::string may relocate short contents).
    std::unique_ptr<std::string> m_Bytes;
    std::unique_ptr<zip, Closer> m_Zip;
    std::unique_ptr<libdeflate_decompressor, Closer> m_Inflater;
    std::string m_Source;
    BundleLimits m_Limits;
    std::vector<std::string> m_Names;
    std::unordered_map<std::string, std::uint64_t> m_Index;
};

}
