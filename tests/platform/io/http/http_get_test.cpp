// The HTTPS GET with a time-out, against a server on loopback.
#include "platform/io/http/http_get.h"
#include "tests/platform/io/http/local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Requests run against a loopback server while the test thread polls them every 2 ms until they
// are done or maxSeconds has passed. Callers pass a limit longer than the request's own time-out,
// so reaching it means that the time-out did not work. The tests then tell an HTTP answer with a
// failing status from a network error, where no usable answer came.
engine::HttpResult Finish(engine::HttpGetRequest& request, double maxSeconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!request.isDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(request.isDone()) << "the request outlived its time-out";
    return request.result();
}

struct StatusCase {
    int status;
    bool failed;
};

class HttpStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(HttpStatusTest, AnswerIsClassedByStatus) {
    LocalHttpServer server(GetParam().status);
    engine::HttpGetRequest request(server.url("/probe"), 5);
    engine::HttpResult r = Finish(request, 6);
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.failed(), GetParam().failed);
    EXPECT_EQ(r.error.empty(), !GetParam().failed);
    // One request exactly: a 500 or 503 is reported, not retried.
    EXPECT_EQ(server.requestCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest,
                         ::testing::Values(StatusCase{200, false}, StatusCase{204, false}, StatusCase{404, true},
                                           StatusCase{500, true}, StatusCase{503, true}));

TEST(HttpGetTest, RefusedConnectionIsANetworkError) {
    engine::HttpGetRequest request(LocalHttpServer::UnreachableUrl(), 5);
    engine::HttpResult r = Finish(request, 6);
    EXPECT_TRUE(r.networkError);
    EXPECT_TRUE(r.failed());
    EXPECT_FALSE(r.error.empty());
}

TEST(HttpGetTest, SilentServerEndsAtTheTimeOut) {
    LocalHttpServer server(200, LocalHttpServer::Mode::Silent);
    auto start = std::chrono::steady_clock::now();
    engine::HttpGetRequest request(server.url(), 0.3);
    engine::HttpResult r = Finish(request, 3);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(r.networkError);
    // The lower bound sits a little under the 0.3 s time-out for timer slack. It shows that the
    // request really waited and did not fail early.
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 2.5) << "the time-out bounds the whole request";
}

TEST(HttpGetTest, OnlyWebAddressesAreRequested) {
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/", "", "127.0.0.1"}) {
        engine::HttpGetRequest request(address, 1);
        engine::HttpResult r = Finish(request, 2);
        EXPECT_TRUE(r.networkError) << address;
        // With no HTTP answer the status stays 0.
        EXPECT_EQ(r.status, 0) << address;
    }
}

TEST(HttpGetTest, DestroyingAPendingRequestWaitsNoLongerThanItsTimeOut) {
    LocalHttpServer server(200, LocalHttpServer::Mode::Silent);
    auto start = std::chrono::steady_clock::now();
    { engine::HttpGetRequest request(server.url(), 0.2); }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 2.0);
}

}  // namespace
