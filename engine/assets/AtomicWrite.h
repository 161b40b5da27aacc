#pragma once
// Replacing a file so that a reader (or a crash) sees the old bytes or the new ones, never half: the
// bytes go to a temporary file beside the target, are flushed to disk, and the temporary is renamed
// over the target. Used for cached bundles and for archives the packer writes.
// Threads: any thread; writers of the same target at once each use a temporary of their own, and the
// last rename wins.
#include <filesystem>
#include <string_view>

namespace engine {

/// Writes the bytes to `file` atomically; the folder must exist. On failure nothing is left behind
/// (the temporary is removed, an existing target is untouched) and an error naming the file is logged.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}
