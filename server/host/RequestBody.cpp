#include "server/host/RequestBody.h"
#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <libdeflate.h>
#include <memory>
#include <vector>

namespace game::host {

namespace {
struct InflaterCloser {
    void operator()(libdeflate_decompressor* inflater) const { libdeflate_free_decompressor(inflater); }
};

/// The codings of a Content-Encoding header in the order they were applied, lower-case, without
/// the "identity" ones.
std::vector<std::string> Codings(std::string_view header)
{
    std::vector<std::string> codings;
    while (!header.empty()) {
        size_t comma = header.find(',');
        std::string_view token = header.substr(0, comma);
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        while (!token.empty() && (token.front() == ' ' || token.front() == '\t'))
            token.remove_prefix(1);
        while (!token.empty() && (token.back() == ' ' || token.back() == '\t'))
            token.remove_suffix(1);
        std::string coding(token);
        std::ranges::transform(coding, coding.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (!coding.empty() && coding != "identity")
            codings.push_back(std::move(coding));
    }
    return codings;
}

/// One expansion of `in` into at most `limit` bytes: libdeflate writes into a buffer of the limit's
/// size and stops when it is full, so nothing beyond the limit is ever produced. A gzip body may be
/// several members one after the other (RFC 1952); a deflate body is one zlib stream (RFC 1950).
DecodedBody Expand(const std::string& in, bool gzip, size_t limit)
{
    std::unique_ptr<libdeflate_decompressor, InflaterCloser> inflater(libdeflate_alloc_decompressor());
    if (!inflater)
        return { .Refusal = 503, .Reason = "no memory to expand the body" };
    std::string out(limit, '\0');
    size_t read = 0;
    size_t produced = 0;
    do {
        size_t memberIn = 0;
        size_t memberOut = 0;
        const void* from = in.data() + read;
        void* to = out.data() + produced;
        libdeflate_result status = gzip
            ? libdeflate_gzip_decompress_ex(inflater.get(), from, in.size() - read, to, limit - produced, &memberIn, &memberOut)
            : libdeflate_zlib_decompress_ex(inflater.get(), from, in.size() - read, to, limit - produced, &memberIn, &memberOut);
        if (status == LIBDEFLATE_INSUFFICIENT_SPACE)
            return { .Refusal = 413, .Reason = fmt::format("{} expands beyond {} bytes", gzip ? "gzip" : "deflate", limit),
                .ExpandedBytes = limit };
        if (status != LIBDEFLATE_SUCCESS || memberIn == 0)
            return { .Refusal = 400, .Reason = fmt::format("the bytes are not {} data", gzip ? "gzip" : "deflate"),
                .ExpandedBytes = produced };
        read += memberIn;
        produced += memberOut;
    } while (gzip && read < in.size());
    if (read < in.size())
        return { .Refusal = 400, .Reason = "bytes follow the end of the deflate data", .ExpandedBytes = produced };
    out.resize(produced);
    return { .Bytes = std::move(out), .ExpandedBytes = produced };
}
}

DecodedBody DecodeBody(std::string raw, std::string_view contentEncoding, size_t limit)
{
    if (raw.size() > limit)
        return { .Refusal = 413, .Reason = fmt::format("the body as sent is over {} bytes", limit) };
    const std::vector<std::string> codings = Codings(contentEncoding);
    DecodedBody body { .Bytes = std::move(raw) };
    // The last coding listed was applied last, so it comes off first.
    for (auto coding = codings.rbegin(); coding != codings.rend(); ++coding) {
        const bool gzip = *coding == "gzip" || *coding == "x-gzip";
        if (!gzip && *coding != "deflate")
            return { .Refusal = 415, .Reason = fmt::format("the coding \"{}\" is not taken", *coding),
                .ExpandedBytes = body.ExpandedBytes };
        DecodedBody expanded = Expand(body.Bytes, gzip, limit);
        expanded.ExpandedBytes = std::max(expanded.ExpandedBytes, body.ExpandedBytes);
        if (expanded.Refusal)
            return expanded;
        body = std::move(expanded);
    }
    return body;
}

}
