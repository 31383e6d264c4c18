#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/HttpClient.hpp"

namespace eng {
class World;
}

namespace platform {

// HTTP over libcurl on one worker thread; results reach the game through the World's
// main-thread queue (frame step 1). Requests run one after another, each with its own time-outs.
class CurlHttpClient final : public eng::HttpClient {
public:
    explicit CurlHttpClient(eng::World& world);
    ~CurlHttpClient() override; // cancels everything and waits for the worker
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    eng::HttpRequestId get(eng::HttpRequest request, Callback done) override;
    void cancel(eng::HttpRequestId id) override;

private:
    struct Job;
    struct Registry;
    void run();

    eng::World& world_;
    std::shared_ptr<Registry> registry_; // shared with callbacks already posted
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::atomic<bool> abort_{false}; // read by a transfer in flight
    std::shared_ptr<Job> current_;
    eng::HttpRequestId nextId_ = 1;
    std::thread worker_;
};

} // namespace platform
