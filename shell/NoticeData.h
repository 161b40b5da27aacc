#pragma once
// NoticeData: one banner of the notice board, as the server data lists it. NoticeFileData: the cache
// record of a downloaded banner image, kept beside the image in the app's data folder.
#include "engine/core/Record.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct NoticeData {
    std::string APP_EVENT;
    /// Opened when the banner is touched (this platform's link).
    std::string AOS_URL;
    std::string IOS_URL;
    /// Valid from STDT to EDDT (epoch milliseconds, both inclusive); both 0: always valid.
    int64_t STDT { 0 };
    int64_t EDDT { 0 };
    /// Display order, ascending.
    int32_t ORDER_BY_ASC { 0 };
    /// Empty or "AOS" for this platform.
    std::string PLATFORM;
    /// Address of the PNG banner.
    std::string IMAGE_PATH;

    QUILL_RECORD(NoticeData, APP_EVENT, AOS_URL, IOS_URL, STDT, EDDT, ORDER_BY_ASC, PLATFORM, IMAGE_PATH)

    /// For this platform and, unless both bounds are 0, STDT <= serverTime <= EDDT.
    bool IsValid(int64_t serverTime) const;
    /// The cache record's file: the data folder + "/" + the image name after the last "/" up to its
    /// last ".png". None when IMAGE_PATH gives no usable file name (empty, ".", "..", a backslash).
    std::optional<std::string> CachePath() const;
    /// Where the cached image itself lies: CachePath() + "_IMAGE".
    std::optional<std::string> CacheImagePath() const;

    /// A JSON array of notices; none (logged, naming `sourceName`) when it is not one.
    static std::optional<std::vector<NoticeData>> ListFromJson(std::string_view json, std::string_view sourceName);
};

struct NoticeFileData {
    int32_t WIDTH { 0 };
    int32_t HEIGHT { 0 };
    /// The cached image file.
    std::string IMAGE_PATH;

    QUILL_RECORD(NoticeFileData, WIDTH, HEIGHT, IMAGE_PATH)

    /// The record cached for a notice; none when there is none or it cannot be read (logged then).
    static std::optional<NoticeFileData> Load(const NoticeData& notice);
    /// Writes the record at the notice's cache path; false (logged) when it cannot.
    bool Save(const NoticeData& notice) const;
};

}
