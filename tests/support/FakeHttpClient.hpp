#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/net/HttpClient.hpp"

namespace eng::test {

// Answers from a table instead of the network, delivered the way the real client delivers
// them: through the main-thread queue, at the start of the next frame. An address with no
// answer fails as a network error. Records every address asked for.
class FakeHttpClient final : public HttpClient {
public:
    explicit FakeHttpClient(World& world) : world_(world) {}

    void answer(const std::string& url, HttpResponse response) { answers_[url] = std::move(response); }
    void answer(const std::string& url, std::string body) {
        HttpResponse r;
        r.status = 200;
        r.body = std::move(body);
        r.finalUrl = url;
        answers_[url] = std::move(r);
    }
    const std::vector<std::string>& asked() const { return asked_; }

    HttpRequestId get(HttpRequest request, Callback done) override {
        const HttpRequestId id = nextId_++;
        asked_.push_back(request.url);
        HttpResponse response;
        if (auto it = answers_.find(request.url); it != answers_.end()) {
            response = it->second;
        } else {
            response.failure = HttpFailure::Network;
            response.detail = "no answer for " + request.url;
        }
        if (response.failure == HttpFailure::None && response.body.size() > request.maxBytes) {
            response = HttpResponse{};
            response.failure = HttpFailure::TooLarge;
            response.detail = "larger than the cap: " + request.url;
        }
        live_->push_back(id);
        world_.postToMainThread([live = live_, id, done = std::move(done), response = std::move(response)] {
            if (std::erase(*live, id)) done(response);
        });
        return id;
    }
    void cancel(HttpRequestId id) override { std::erase(*live_, id); }

private:
    World& world_;
    std::map<std::string, HttpResponse> answers_;
    std::vector<std::string> asked_;
    std::shared_ptr<std::vector<HttpRequestId>> live_ = std::make_shared<std::vector<HttpRequestId>>();
    HttpRequestId nextId_ = 1;
};

} // namespace eng::test
