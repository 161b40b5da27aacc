#pragma once
// HttpRequest: one HTTP(S) or file:// transfer, started at creation and driven by HttpClient::Poll().
// Only http, https and file addresses are accepted; redirects may go to http or https only.
// Lifetime: the caller owns the request; destroying it cancels a running transfer. Frame thread only.
#include "engine/net/HttpClient.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct curl_slist;

namespace engine {

/// Name/value pairs in the order given: request headers, form fields, response headers.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
public:
    /// A GET of the address (http, https or file).
    static std::unique_ptr<HttpRequest> Get(std::string url, HttpFields headers = {});
    /// A POST of the fields as application/x-www-form-urlencoded.
    static std::unique_ptr<HttpRequest> PostForm(std::string url, const HttpFields& fields,
                                                 HttpFields headers = {});
    /// A POST of raw bytes with their content type (e.g. "application/json").
    static std::unique_ptr<HttpRequest> PostBody(std::string url, std::string body,
                                                 std::string contentType, HttpFields headers = {});

    /// Fields as application/x-www-form-urlencoded text: unreserved characters as they are, every
    /// other byte as %XX (what PostForm sends).
    static std::string FormEncode(const HttpFields& fields);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return m_Url; }
    /// "GET" or "POST".
    const char* Method() const { return m_Post ? "POST" : "GET"; }

    bool IsDone() const { return m_Done; }
    /// Done, transferred completely, and (for HTTP) answered with a 2xx status.
    bool Succeeded() const { return m_Done && m_Error.empty(); }
    /// Why it failed ("HTTP 404", "Couldn't connect to server: ...", "cancelled"); empty otherwise.
    const std::string& Error() const { return m_Error; }
    /// HTTP status of the last answer (after redirects); 0 before an answer and for file://.
    int StatusCode() const { return m_Status; }

    /// Share of the body received, 0..1, never falling; 0 while the size is unknown, 1 on success.
    float Progress() const { return m_Progress; }
    int64_t BytesReceived() const { return int64_t(m_Body.size()); }
    /// Size of the body the server announced; -1 until (or unless) it is known.
    int64_t TotalBytes() const { return m_Total; }

    /// The body received so far (complete once Succeeded()); bytes, not necessarily text.
    const std::string& Body() const { return m_Body; }
    /// Moves the body out, leaving it empty; for large downloads handed on without a copy.
    std::string TakeBody() { return std::move(m_Body); }
    /// Headers of the last answer, names as the server sent them.
    const HttpFields& ResponseHeaders() const { return m_ResponseHeaders; }
    /// Value of a response header by case-insensitive name; empty if absent.
    std::string_view ResponseHeader(std::string_view name) const;

    /// Stops the transfer; it becomes done with the error "cancelled". Nothing happens if done.
    void Cancel();

private:
    friend class HttpClient;
    HttpRequest(std::string url, bool post);
    /// Builds the libcurl handle and hands it to the client; a bad request fails at once instead.
    void Start(HttpFields headers, std::string contentType);
    /// Reads the size libcurl knows so far and raises the progress.
    void UpdateProgress();
    /// Called by the client with libcurl's result when the transfer ended.
    void Finish(int curlCode);
    void Fail(std::string error);

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    std::string m_Url;
    bool m_Post { false };
    std::string m_PostBody;
    HttpSettings m_Settings;

    void* m_Easy { nullptr }; // CURL*, owned
    curl_slist* m_HeaderList { nullptr }; // owned; libcurl reads it during the transfer
    std::string m_CurlError; // CURLOPT_ERRORBUFFER; libcurl writes up to CURL_ERROR_SIZE bytes
    bool m_Active { false };
    bool m_TooLarge { false };

    bool m_Done { false };
    std::string m_Error;
    int m_Status { 0 };
    float m_Progress { 0.0f };
    int64_t m_Total { -1 };
    std::string m_Body;
    HttpFields m_ResponseHeaders;
};

}
