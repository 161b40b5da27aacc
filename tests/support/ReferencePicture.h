#pragma once
// Screenshots compared with reference pictures kept in the repository (tests/reference/<area>/<name>.png).
// A test never writes a reference: when a picture is missing or differs, the test fails and leaves the
// picture it took under the build folder (build/reference-actual/<area>/<name>.png), with a picture of
// the differing pixels beside it, and says where; scripts/accept_reference_pictures.sh copies the
// pictures taken into the references once a person has looked at them.
#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

/// How far a picture may stray from its reference: a pixel matches when none of its channels differs
/// by more than MaxChannelDifference; the picture matches when at least MinMatchingShare of its pixels
/// match and it has the reference's size.
struct PictureTolerance {
    int MaxChannelDifference { 8 };
    double MinMatchingShare { 0.995 };
};

/// The reference picture of `name` in `area`, in the source tree.
std::filesystem::path ReferencePicturePath(const std::string& area, const std::string& name);
/// Where a differing picture of `name` in `area` is left for a look, under the build folder.
std::filesystem::path ActualPicturePath(const std::string& area, const std::string& name);

/// Compares `picture` (any SDL format; not freed) with its reference; on a mismatch or a missing
/// reference, writes the picture (and the differing pixels in red over a dimmed copy) under the build
/// folder and fails with the paths.
testing::AssertionResult MatchesReference(SDL_Surface* picture, const std::string& area, const std::string& name,
    PictureTolerance tolerance = {});

}
