/*
 * Reads the notice list, tests each notice's platform and period, and keeps a small JSON record
 * per banner image in the data folder. Load and Save both get the record's file from CachePath, so
 * a record is found again only while the image's file name stays the same. Notices whose images
 * share a file name share one record, whatever folders their paths name.
 */
#include "shell/NoticeData.h"
#include "engine/assets/AtomicWrite.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include <filesystem>

namespace game {

bool NoticeData::IsValid(int64_t serverTime) const
{
    if (!PLATFORM.empty() && PLATFORM != "AOS")
        return false;
    // Only two zeros lift the limit: with STDT 1000 and EDDT 0 the test below fails for every
    // time.
    if (STDT == 0 && EDDT == 0)
        return true;
    return STDT <= serverTime && serverTime <= EDDT;
}

std::optional<std::string> NoticeData::CachePath() const
{
    // "banners/event.png?v=2" becomes "event": the folders go first, then everything from the last
    // ".png" on.
    size_t slash = IMAGE_PATH.rfind('/');
    std::string name = slash == std::string::npos ? IMAGE_PATH : IMAGE_PATH.substr(slash + 1);
    if (size_t png = name.rfind(".png"); png != std::string::npos)
        name.resize(png);
    // The name comes from the server's data: it must stay a plain file name inside the data folder.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return std::nullopt;
    return engine::Device::DataFolder() + "/" + name;
}

std::optional<std::string> NoticeData::CacheImagePath() const
{
    auto path = CachePath();
    // The suffix keeps the image from overwriting its record: "event" holds the record,
    // "event_IMAGE" the picture.
    if (path)
        *path += "_IMAGE";
    return path;
}

std::optional<std::vector<NoticeData>> NoticeData::ListFromJson(std::string_view json, std::string_view sourceName)
{
    std::string error;
    auto document = engine::ParseJson(json, &error);
    if (!document || !document->is_array()) {
        engine::Log::Error("NoticeData::ListFromJson - {} is not a JSON array{}{}", sourceName, error.empty() ? "" : ": ", error);
        return std::nullopt;
    }
    std::vector<NoticeData> list;
    engine::JsonReadContext ctx;
    // A failed read drops the whole list, including notices already read into it.
    if (!engine::ReadRecord(*document, list, ctx)) {
        engine::Log::Error("NoticeData::ListFromJson - {}: {}", sourceName, ctx.Summary());
        return std::nullopt;
    }
    return list;
}

std::optional<NoticeFileData> NoticeFileData::Load(const NoticeData& notice)
{
    auto path = notice.CachePath();
    // A notice without a record gives none silently; only a file that exists but cannot be read is
    // logged.
    if (!path || !std::filesystem::exists(*path))
        return std::nullopt;
    auto text = engine::ReadWholeFile(*path);
    // An unreadable file and invalid JSON both leave the document empty and end in the error
    // branch below.
    auto document = text ? engine::ParseJson(*text) : std::nullopt;
    NoticeFileData record;
    engine::JsonReadContext ctx;
    if (!document || !engine::ReadRecord(*document, record, ctx)) {
        engine::Log::Error("NoticeFileData::Load - the cache record {} cannot be read{}", *path, ctx.Summary().empty() ? "" : ": " + ctx.Summary());
        return std::nullopt;
    }
    return record;
}

bool NoticeFileData::Save(const NoticeData& notice) const
{
    auto path = notice.CachePath();
    if (!path) {
        engine::Log::Error("NoticeFileData::Save - no cache file name in \"{}\"", notice.IMAGE_PATH);
        return false;
    }
    if (!engine::WriteFileAtomically(*path, engine::ToJsonText(*this))) {
        engine::Log::Error("NoticeFileData::Save - cannot write {}", *path);
        return false;
    }
    return true;
}

}
