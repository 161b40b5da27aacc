#pragma once
// HttpClient: the one libcurl multi handle that drives every HttpRequest, polled once a frame.
// Threading: frame thread only. Nothing here waits on the network: Poll() moves whatever bytes are
// ready and returns.
#include <cstdint>

namespace engine {

class HttpRequest;

/// Limits every new transfer starts with; a transfer keeps the ones it started with.
struct HttpSettings {
    /// Longest wait for the connection (TCP and TLS) to be made.
    double ConnectSeconds { 15.0 };
    /// A transfer that receives nothing (under 1 byte/s) for this long fails.
    int StallSeconds { 30 };
    /// A larger answer fails instead of growing the body without bound.
    int64_t MaxBodyBytes { int64_t(256) << 20 };
    /// Redirects followed before the transfer fails.
    int MaxRedirects { 5 };
};

/// The transfer manager. The multi handle is made with the first request and lives until exit.
class HttpClient {
public:
    /// Drives every running transfer and finishes the ones libcurl reports done. Call once a frame.
    static void Poll();

    static void SetTimeouts(double connectSeconds, int stallSeconds);
    static void SetMaxBodyBytes(int64_t bytes);
    static const HttpSettings& Settings();
    static void SetSettings(const HttpSettings& settings);

    /// Transfers started and not yet finished or cancelled.
    static int ActiveCount();

private:
    friend class HttpRequest;
    /// Hands a configured request to the multi handle; false (and nothing added) if libcurl refuses.
    static bool Add(HttpRequest& request);
    /// Takes a request out of the multi handle; safe for one that was never added.
    static void Remove(HttpRequest& request);
};

}
