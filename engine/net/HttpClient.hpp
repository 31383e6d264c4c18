#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

struct HttpRequest {
    std::string url; // http or https only
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds timeout{15000}; // the whole transfer, redirects included
    std::size_t maxBytes = 1 << 20;           // a longer body fails as TooLarge
    // Redirects are followed only within the same scheme, host and port.
    int maxRedirects = 3;
};

enum class HttpFailure {
    None,
    BadUrl,          // not an http(s) address
    Timeout,         // no answer, or no whole answer, in time
    TooLarge,        // the body would pass maxBytes
    RedirectRefused, // to another scheme, host or port, or too many
    Network,         // anything else on the way: no route, refused, TLS
};

std::string_view describe(HttpFailure failure);

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    int status = 0; // the last HTTP status seen; 0 when none came
    std::string body;
    std::string contentType;
    std::string finalUrl; // after the redirects that were followed
    std::string detail;   // for the log

    bool ok() const { return failure == HttpFailure::None && status >= 200 && status < 300; }
};

using HttpRequestId = std::uint64_t;

// Downloads off the game's thread. The callback of a request runs exactly once, on the main
// thread at the start of a later frame, unless the request is cancelled first; the game never
// waits on the network inside a frame.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    virtual HttpRequestId get(HttpRequest request, Callback done) = 0;
    // The callback will not run (if it already has, nothing happens).
    virtual void cancel(HttpRequestId id) = 0;
};

} // namespace eng
