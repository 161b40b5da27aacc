#pragma once
// A request body as the operations read it. A body sent compressed (Content-Encoding gzip or
// deflate, also several codings in turn) is expanded here, never beyond the body limit: a small
// compressed body must not make the server hold a large one. The front end hands the bytes over as
// they were sent, so the limit holds whatever front end carries the requests.
#include <cstddef>
#include <string>
#include <string_view>

namespace game::host {

/// The largest body taken, as sent and once expanded (the biggest honest body, a table upload, is
/// far below this).
inline constexpr size_t kBODY_LIMIT = 256 * 1024;

/// A body taken, or why it was refused.
struct DecodedBody {
    /// 0 when taken; otherwise the HTTP status of the refusal: 413 over the limit (as sent or
    /// expanded), 415 a coding the server does not take, 400 bytes that are not of their coding, 503
    /// no memory to expand it.
    int Refusal { 0 };
    /// What was refused, for the log ("gzip expands beyond 262144 bytes").
    std::string Reason;
    /// The body the operations read (empty on a refusal).
    std::string Bytes;
    /// The most bytes an expansion produced, counted as it stops: never more than the limit.
    size_t ExpandedBytes { 0 };
};

/// `raw` as sent with the Content-Encoding header `contentEncoding` (empty or "identity" for none;
/// "gzip", "x-gzip", "deflate", case-insensitive, listed in the order they were applied).
DecodedBody DecodeBody(std::string raw, std::string_view contentEncoding, size_t limit = kBODY_LIMIT);

}
