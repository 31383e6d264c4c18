/*
 * Downloads over http and https on one worker thread and hands results back on the main thread.
 * `get` queues a job, `run` takes jobs in order and calls `download`, and the response is posted
 * to the world together with the callback. Two things stop a request: its `cancelled` flag breaks
 * off the transfer, and removing its id from the registry keeps the callback from running. The
 * mutex guards the queue and the current job, while the registry has its own lock.
 */
#include "platform/CurlHttpClient.hpp"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "engine/core/World.hpp"

namespace platform {

using eng::HttpFailure;
using eng::HttpRequest;
using eng::HttpResponse;

// Requests whose callbacks may still run. Cancelling, or the client going away, takes an id out,
// so a result already posted to the main thread is dropped there.
struct CurlHttpClient::Registry {
    std::mutex mutex;
    std::unordered_set<eng::HttpRequestId> live;
    bool take(eng::HttpRequestId id) {
        std::lock_guard lock(mutex);
        // Testing and removing are one step under the lock, so delivery and cancelling cannot both
        // claim an id, and a callback runs at most once.
        return live.erase(id) != 0;
    }
};

struct CurlHttpClient::Job {
    eng::HttpRequestId id;
    HttpRequest request;
    Callback done;
    // Atomic because curl's progress callback reads it on the worker without holding the mutex.
    std::atomic<bool> cancelled{false};
};

namespace {

struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

// Scheme, host and port of an http(s) address; false for anything else.
bool originOf(const std::string& url, Origin& out) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    auto part = [&](CURLUPart which, unsigned flags, std::string& into) {
        char* text = nullptr;
        if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK) return false;
        into = text;
        // The text was allocated by curl and has to be released by it, after the copy.
        curl_free(text);
        return true;
    };
    // Asking for the default port makes an https address without a port equal to one that names
    // 443.
    if (!part(CURLUPART_SCHEME, 0, out.scheme) || !part(CURLUPART_HOST, 0, out.host) ||
        !part(CURLUPART_PORT, CURLU_DEFAULT_PORT, out.port))
        return false;
    // Host names ignore case but the comparison does not, so they are lowered first.
    for (char& c : out.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out.scheme == "http" || out.scheme == "https";
}

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled = nullptr;
    const std::atomic<bool>* stopping = nullptr;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Counts bytes after decoding, so a compressed reply is held to its unpacked size. With a
    // limit of 1000 and 900 held, a chunk of 200 is refused whole.
    if (t.body.size() + n > t.maxBytes) {
        t.tooLarge = true;
        return 0; // stops the transfer
    }
    t.body.append(data, n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<Transfer*>(user);
    // Any value but 0 makes curl abort the transfer.
    return (t.cancelled->load() || t.stopping->load()) ? 1 : 0;
}

HttpResponse fail(HttpFailure failure, std::string detail) {
    HttpResponse r;
    r.failure = failure;
    r.detail = std::move(detail);
    return r;
}

HttpResponse download(const HttpRequest& request, const std::atomic<bool>& cancelled,
                      const std::atomic<bool>& stopping) {
    Origin origin;
    if (!originOf(request.url, origin)) return fail(HttpFailure::BadUrl, "not an http(s) address: " + request.url);

    // Started on the first download, not with the client: starting TLS costs a few MB of memory
    // that a game which never goes online would carry all along.
    static std::once_flag curlStarted; // process-wide by libcurl's own rules
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return fail(HttpFailure::Network, "curl could not start");
    // One deadline covers all hops: with 10 seconds allowed and 4 spent on the first, a redirect
    // has 6 left.
    const auto deadline = std::chrono::steady_clock::now() + request.timeout;
    std::string url = request.url;
    for (int redirects = 0;; ++redirects) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Also keeps 0 from reaching curl below, where it would mean no time limit at all.
        if (left.count() <= 0) return fail(HttpFailure::Timeout, "timed out: " + request.url);
        // Fresh for each hop, so the body of a redirect does not end up in the final one.
        Transfer t{{}, request.maxBytes, false, &cancelled, &stopping};
        CURL* h = curl.get();
        // Clears the options but keeps open connections, which the next hop can reuse.
        curl_easy_reset(h);
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L); // each hop is checked here
        // Keeps curl from using signals for timeouts, which do not go well with threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
        // Curl calls the progress function only with this switched off, and cancelling depends on
        // it.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, ""); // any encoding curl can undo

        const CURLcode code = curl_easy_perform(h);
        HttpResponse r;
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.finalUrl = url;
        if (code != CURLE_OK) {
            // Stopping in `collect` reaches us as a general write error, so the flag tells it
            // apart.
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                return fail(HttpFailure::TooLarge,
                            "larger than " + std::to_string(request.maxBytes) + " bytes: " + url);
            if (code == CURLE_OPERATION_TIMEDOUT) return fail(HttpFailure::Timeout, "timed out: " + url);
            if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT)
                return fail(HttpFailure::BadUrl, curl_easy_strerror(code) + std::string(": ") + url);
            // A cancelled transfer ends here as well, but its id has left the registry and nobody
            // receives the response.
            return fail(HttpFailure::Network, curl_easy_strerror(code) + std::string(": ") + url);
        }
        char* location = nullptr;
        curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
        // Other statuses, 404 included, and a redirect without a location are returned as ordinary
        // responses.
        if (status >= 300 && status < 400 && location) {
            Origin next;
            // Scheme, host and port must all match the first address, so even a move from http to
            // https is refused.
            if (!originOf(location, next) || !(next == origin))
                return fail(HttpFailure::RedirectRefused, "redirect to another site refused: " + std::string(location));
            // With a maximum of 2, two redirects are followed and the third fails; 0 allows none.
            if (redirects >= request.maxRedirects)
                return fail(HttpFailure::RedirectRefused, "too many redirects: " + request.url);
            // Copied before the next reset, as curl owns `location`.
            url = location;
            continue;
        }
        char* type = nullptr;
        curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type);
        if (type) r.contentType = type;
        r.body = std::move(t.body);
        return r;
    }
}

} // namespace

CurlHttpClient::CurlHttpClient(eng::World& world) : world_(world), registry_(std::make_shared<Registry>()) {
    // Started in the body, when the members that `run` uses have been built.
    worker_ = std::thread([this] { run(); });
}

// Flags first, then the registry, then the join. `abort_` ends a running download early, so the
// join does not wait for its full timeout, and results already posted find their id gone.
CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        abort_ = true;
        for (auto& job : queue_) job->cancelled = true;
    }
    {
        std::lock_guard lock(registry_->mutex);
        registry_->live.clear();
    }
    wake_.notify_all();
    worker_.join();
}

eng::HttpRequestId CurlHttpClient::get(HttpRequest request, Callback done) {
    auto job = std::make_shared<Job>();
    {
        std::lock_guard lock(mutex_);
        job->id = nextId_++;
        job->request = std::move(request);
        job->done = std::move(done);
        queue_.push_back(job);
    }
    {
        std::lock_guard lock(registry_->mutex);
        registry_->live.insert(job->id);
    }
    wake_.notify_one();
    return job->id;
}

void CurlHttpClient::cancel(eng::HttpRequestId id) {
    // Taken first, so a result already posted is dropped too. An id that is unknown or finished
    // matches nothing.
    registry_->take(id);
    std::lock_guard lock(mutex_);
    for (auto& job : queue_)
        if (job->id == id) job->cancelled = true;
    if (current_ && current_->id == id) current_->cancelled = true;
}

void CurlHttpClient::run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = queue_.front();
            queue_.pop_front();
            // Set under the same lock as the removal from the queue, so `cancel` finds the job in
            // one place or the other.
            current_ = job;
        }
        if (!job->cancelled) {
            // Runs without the mutex, so `get` and `cancel` do not wait for the network.
            HttpResponse response = download(job->request, job->cancelled, abort_);
            world_.postToMainThread(
                [registry = registry_, id = job->id, done = std::move(job->done), response = std::move(response)] {
                    // The closure shares ownership of the registry and does not touch the client,
                    // so it can run after the client is gone.
                    if (registry->take(id)) done(response);
                });
        }
        std::lock_guard lock(mutex_);
        current_.reset();
    }
}

} // namespace platform
