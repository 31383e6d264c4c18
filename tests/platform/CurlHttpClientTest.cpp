/*
 * Runs the curl client against a real HTTP server on the loopback address and checks what reaches
 * the caller. The server works on its own thread, while the test steps the world on the main
 * thread, where the answers must arrive. One parameterised test covers the ways a download can
 * end, from success to refused redirects, timeouts and size limits. The last test checks that
 * neither a cancelled request nor one pending when the client is destroyed calls back.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/CurlHttpClient.hpp"
#include "support/TestWorld.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using eng::HttpFailure;

// A loopback server with one route per way a download can end.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10000, 'x'), "text/plain");
        });
        // No length up front: the cap has to hold while the bytes arrive.
        server_.Get("/big-stream", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // Twenty pieces of 500 make 10000 bytes. With the limit of 4000 used below, eight
                // pieces just fit and the ninth goes over. A failed write means the client has
                // hung up, and the provider stops.
                const std::string piece(500, 'y');
                for (int i = 0; i < 20; ++i)
                    if (!sink.write(piece.data(), piece.size())) return false;
                sink.done();
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Holds the answer far beyond the client's timeout, until the destructor sets the
            // flag. The predicate covers spurious wake-ups and a release that came before the
            // wait.
            released_.wait_for(lock, 10s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/away", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://localhost:" + std::to_string(port_) + "/hello");
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Binding before the thread starts means the port is known by the time url() or the /away
        // route needs it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // The release comes first, because a /slow handler still waiting could hold up the shutdown
    // for as long as 10 seconds. The join has to happen in this body: destroying a joinable
    // std::thread ends the program, and the mutex and condition variable are destroyed before the
    // thread member.
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A null finalPath skips the check of the final address, as in the failing cases.
struct Case {
    const char* name;
    const char* path; // on the loopback server, or a whole address
    HttpFailure failure;
    const char* body;
    const char* finalPath;
};

class CurlHttpClientTest : public ::testing::TestWithParam<Case> {};

TEST_P(CurlHttpClientTest, DeliversTheOutcomeOnTheMainThread) {
    const Case& c = GetParam();
    LoopbackServer server;
    eng::test::TestWorld w;
    CurlHttpClient client(w.world());
    eng::HttpRequest request;
    request.url = std::string(c.path).find("://") == std::string::npos ? server.url(c.path) : c.path;
    request.timeout = 400ms;
    request.maxBytes = 4000;

    std::optional<eng::HttpResponse> got;
    int calls = 0;
    const auto mainThread = std::this_thread::get_id();
    client.get(request, [&](const eng::HttpResponse& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        got = r;
        ++calls;
    });
    EXPECT_FALSE(got) << "never answered inside the call";
    // Real time has to pass for the network, and frames have to run for the answer to be
    // delivered. 600 rounds of at least 2 ms give 1.2 seconds or more, well past the 400 ms
    // timeout.
    for (int frame = 0; frame < 600 && !got; ++frame) {
        w.step();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(got) << "no answer";
    EXPECT_EQ(got->failure, c.failure) << got->detail;
    EXPECT_EQ(got->ok(), c.failure == HttpFailure::None);
    EXPECT_EQ(got->body, c.body);
    if (c.finalPath) {
        EXPECT_EQ(got->finalUrl, server.url(c.finalPath));
    }
    // Extra frames after the answer would bring out a second callback.
    w.step(3);
    EXPECT_EQ(calls, 1);
}

// The last argument turns the name field into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Loopback, CurlHttpClientTest,
    ::testing::Values(Case{"Success", "/hello", HttpFailure::None, "hello", "/hello"},
                      Case{"RedirectOnTheSameSite", "/hop", HttpFailure::None, "hello", "/hello"},
                      Case{"RedirectToAnotherHost", "/away", HttpFailure::RedirectRefused, "", nullptr},
                      Case{"EndlessRedirects", "/loop", HttpFailure::RedirectRefused, "", nullptr},
                      Case{"TimeOut", "/slow", HttpFailure::Timeout, "", nullptr},
                      Case{"OversizeByLength", "/big", HttpFailure::TooLarge, "", nullptr},
                      Case{"OversizeWhileStreaming", "/big-stream", HttpFailure::TooLarge, "", nullptr},
                      Case{"NotHttp", "file:///etc/passwd", HttpFailure::BadUrl, "", nullptr},
                      Case{"NothingListening", "http://127.0.0.1:1/", HttpFailure::Network, "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurlHttpClient, CancelledRequestNeverCallsBack) {
    LoopbackServer server;
    eng::test::TestWorld w;
    int calls = 0;
    {
        // The inner scope destroys the client while the server, the world and the counter live on,
        // so a late callback would still be counted.
        CurlHttpClient client(w.world());
        eng::HttpRequest slow{server.url("/slow")};
        slow.timeout = 300ms;
        const auto first = client.get(slow, [&](const eng::HttpResponse&) { ++calls; });
        const auto second = client.get({server.url("/hello")}, [&](const eng::HttpResponse&) { ++calls; });
        client.cancel(first);
        client.cancel(second);
        // One still queued when the client goes away.
        client.get(slow, [&](const eng::HttpResponse&) { ++calls; });
        w.step(5);
        // Leaves /hello time to answer over the network, so the following frames would deliver it
        // if the cancel had not held.
        std::this_thread::sleep_for(50ms);
        w.step(5);
    }
    // Frames after the client is gone would run anything it had left queued for the main thread.
    w.step(5);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace platform
