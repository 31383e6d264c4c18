#include "support/FakeHttpClient.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "support/TestWorld.hpp"

namespace eng {
namespace {

// The stand-in keeps the client's promise: an answer arrives at the next frame's start, once,
// and never after a cancel; the caps apply as they do over the network.
TEST(FakeHttpClient, AnswersAtTheNextFrameLikeTheRealClient) {
    test::TestWorld w;
    test::FakeHttpClient http(w.world());
    http.answer("https://example.com/apps.json", R"({"apps":[]})");
    std::optional<HttpResponse> apps, missing, big;
    int cancelledCalls = 0;
    http.get({"https://example.com/apps.json"}, [&](const HttpResponse& r) { apps = r; });
    http.get({"https://example.com/none"}, [&](const HttpResponse& r) { missing = r; });
    HttpRequest small{"https://example.com/apps.json"};
    small.maxBytes = 4;
    http.get(small, [&](const HttpResponse& r) { big = r; });
    http.cancel(http.get({"https://example.com/apps.json"}, [&](const HttpResponse&) { ++cancelledCalls; }));
    EXPECT_FALSE(apps);
    w.step();
    ASSERT_TRUE(apps && missing && big);
    EXPECT_TRUE(apps->ok());
    EXPECT_EQ(apps->body, R"({"apps":[]})");
    EXPECT_EQ(missing->failure, HttpFailure::Network);
    EXPECT_EQ(big->failure, HttpFailure::TooLarge);
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(http.asked().size(), 4u);
}

} // namespace
} // namespace eng
