#include "engine/net/HttpRequest.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cctype>
#include <curl/curl.h>

namespace engine {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace((unsigned char)text.back()))
        text.remove_suffix(1);
    return text;
}

// A line break or NUL in a header would let a caller's value start a header (or a request) of its
// own; a name must be a plain HTTP token.
bool IsHeaderSafe(std::string_view name, std::string_view value)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!std::isalnum((unsigned char)c) && std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos)
            return false;
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}

std::string HttpRequest::FormEncode(const HttpFields& fields)
{
    std::string out;
    auto append = [&out](const std::string& text) {
        // curl_easy_escape ignores its handle since 7.82; it leaves only unreserved characters bare.
        char* escaped = curl_easy_escape(nullptr, text.data(), int(text.size()));
        out += escaped;
        curl_free(escaped);
    };
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        append(name);
        out += '=';
        append(value);
    }
    return out;
}

HttpRequest::HttpRequest(std::string url, bool post)
    : m_Url(std::move(url))
    , m_Post(post)
    , m_Settings(HttpClient::Settings())
{
}

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpFields headers)
{
    std::unique_ptr<HttpRequest> request(new HttpRequest(std::move(url), false));
    request->Start(std::move(headers), {});
    return request;
}

std::unique_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const HttpFields& fields, HttpFields headers)
{
    std::unique_ptr<HttpRequest> request(new HttpRequest(std::move(url), true));
    request->m_PostBody = FormEncode(fields);
    request->Start(std::move(headers), "application/x-www-form-urlencoded");
    return request;
}

std::unique_ptr<HttpRequest> HttpRequest::PostBody(std::string url, std::string body, std::string contentType,
                                                   HttpFields headers)
{
    std::unique_ptr<HttpRequest> request(new HttpRequest(std::move(url), true));
    request->m_PostBody = std::move(body);
    request->Start(std::move(headers), contentType.empty() ? "application/octet-stream" : std::move(contentType));
    return request;
}

HttpRequest::~HttpRequest()
{
    if (m_Active)
        HttpClient::Remove(*this);
    if (m_Easy)
        curl_easy_cleanup(m_Easy);
    curl_slist_free_all(m_HeaderList);
}

void HttpRequest::Start(HttpFields headers, std::string contentType)
{
    if (m_Post)
        headers.emplace_back("Content-Type", std::move(contentType));
    for (const auto& [name, value] : headers)
        if (!IsHeaderSafe(name, value))
            return Fail("header \"" + name + "\" holds a line break or a bad name");
    // Only reading is meant for local files; libcurl's file protocol would write on an upload.
    if (m_Post && StartsWithNoCase(m_Url, "file:"))
        return Fail("POST to a file:// address");

    m_Easy = curl_easy_init();
    if (!m_Easy)
        return Fail("libcurl cannot make a transfer handle");
    m_CurlError.assign(CURL_ERROR_SIZE, '\0');

    for (const auto& [name, value] : headers) {
        // "Name;" is libcurl's way of sending a header whose value is empty.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        m_HeaderList = curl_slist_append(m_HeaderList, line.c_str());
    }
    // Without this libcurl waits for a "100 Continue" before sending a large POST body.
    m_HeaderList = curl_slist_append(m_HeaderList, "Expect:");

    CURL* easy = m_Easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_CurlError.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server must not be able to send us to a local file or to another protocol.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A loopback address (the tests' servers, a local tool) never goes through a configured proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(m_Settings.MaxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_Settings.ConnectSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(std::max(1, m_Settings.StallSeconds)));
    // Refuses early when the announced length is too large; OnBody catches answers of unknown length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_Settings.MaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_HeaderList);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    if (m_Post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_PostBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_PostBody.size()));
    }

    if (!HttpClient::Add(*this))
        return Fail("libcurl refused to start the transfer");
    m_Active = true;
}

void HttpRequest::UpdateProgress()
{
    // Read every time, not only once known: after a redirect the length is the final answer's (or -1).
    curl_off_t length = -1;
    if (m_Easy && curl_easy_getinfo(m_Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        m_Total = int64_t(length);
    if (m_Total > 0)
        m_Progress = std::max(m_Progress, float(std::min(1.0, double(m_Body.size()) / double(m_Total))));
}

void HttpRequest::Finish(int curlCode)
{
    UpdateProgress();
    long status = 0;
    curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &status);
    m_Status = int(status);
    HttpClient::Remove(*this);
    m_Active = false;

    auto code = CURLcode(curlCode);
    if (m_TooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Fail("answer larger than the limit of " + std::to_string(m_Settings.MaxBodyBytes) + " bytes");
    if (code != CURLE_OK) {
        std::string error = curl_easy_strerror(code);
        std::string detail = m_CurlError.c_str();
        return Fail(detail.empty() ? error : error + ": " + detail);
    }
    // file:// has no status; any HTTP answer outside 2xx is a failure the caller must see.
    if (m_Status != 0 && (m_Status < 200 || m_Status > 299))
        return Fail("HTTP " + std::to_string(m_Status));

    m_Done = true;
    m_Total = int64_t(m_Body.size());
    m_Progress = 1.0f;
    curl_easy_cleanup(m_Easy);
    m_Easy = nullptr;
}

void HttpRequest::Fail(std::string error)
{
    m_Done = true;
    m_Error = std::move(error);
    if (m_Easy) {
        curl_easy_cleanup(m_Easy);
        m_Easy = nullptr;
    }
    Log::Error("HttpRequest {} {} failed: {}", Method(), m_Url, m_Error);
}

void HttpRequest::Cancel()
{
    if (m_Done)
        return;
    HttpClient::Remove(*this);
    m_Active = false;
    curl_easy_cleanup(m_Easy);
    m_Easy = nullptr;
    m_Done = true;
    m_Error = "cancelled";
    Log::Info("HttpRequest {} {} cancelled", Method(), m_Url);
}

std::string_view HttpRequest::ResponseHeader(std::string_view name) const
{
    for (const auto& [key, value] : m_ResponseHeaders)
        if (EqualsNoCase(key, name))
            return value;
    return {};
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<HttpRequest*>(self);
    size_t bytes = size * count;
    if (int64_t(request->m_Body.size() + bytes) > request->m_Settings.MaxBodyBytes) {
        request->m_TooLarge = true;
        return 0; // anything but `bytes` makes libcurl stop with a write error
    }
    request->m_Body.append(data, bytes);
    return bytes;
}

size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<HttpRequest*>(self);
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    // Each answer (a redirect, a "100 Continue", the final one) starts with its status line; only
    // the last answer's headers are kept.
    if (StartsWithNoCase(line, "HTTP/")) {
        request->m_ResponseHeaders.clear();
        return bytes;
    }
    size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0)
        request->m_ResponseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                std::string(Trim(line.substr(colon + 1))));
    return bytes;
}

}
