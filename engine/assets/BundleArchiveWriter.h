#pragma once
// Builds a bundle archive (a zip) from named entries, reproducibly: entries are written sorted by
// name, every entry carries the same fixed time (1980-01-01 00:00, the earliest a zip can hold) and the
// same attributes, so packing the same sources twice gives byte-identical archives and so the same
// content hash. Used by the bundle packer and by tests. Entries are held in memory until written.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class BundleCompression { Store, Deflate };

class BundleArchiveWriter {
public:
    /// Adds an entry under its full source path. False, with an error naming the entry, when the
    /// name could escape a folder (see BundleArchive::IsSafeEntryName), names a folder, or is taken.
    bool Add(std::string name, std::string bytes, BundleCompression compression = BundleCompression::Deflate);
    std::size_t Count() const { return m_Entries.size(); }

    /// The archive's bytes; none with a logged error when libzip fails.
    std::optional<std::string> Finish() const;
    /// Writes the archive to a file atomically (the folder must exist).
    bool WriteTo(const std::filesystem::path& file) const;

private:
    struct Entry {
        std::string m_Name;
        std::string m_Bytes;
        BundleCompression m_Compression { BundleCompression::Deflate };
    };
    std::vector<Entry> m_Entries;
};

}
