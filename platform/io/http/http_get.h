// A single HTTP(S) GET that runs on a worker thread and ends within its
// time-out, like the engine's web request: start it, poll isDone() once per
// frame (or co_await WaitUntil on it), then read the result on the main thread.
// The body is read and dropped: callers only need to know whether the address
// answered. TLS certificates and host names are always verified.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine {

struct HttpResult {
    bool networkError = false;  // no answer: DNS, connect, TLS, time-out, bad address
    long status = 0;            // the HTTP status of the last response, 0 without one
    std::string error;          // what went wrong, for the log; empty on success

    // Like the engine's request: a network error or an HTTP status of 400 or more.
    bool failed() const { return networkError || status >= 400; }
};

class HttpGetRequest {
public:
    // Starts the request at once; the whole exchange is bounded by timeoutSeconds
    // (at least 1 ms). Only http and https addresses are accepted.
    HttpGetRequest(std::string address, double timeoutSeconds);
    // Waits for the worker, which never outlives the time-out.
    ~HttpGetRequest();
    HttpGetRequest(const HttpGetRequest&) = delete;
    HttpGetRequest& operator=(const HttpGetRequest&) = delete;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once isDone() is true.
    const HttpResult& result() const { return result_; }

#ifdef __EMSCRIPTEN__
    // The browser's fetch hands its result back here (browser builds only).
    void Complete(HttpResult result);
#endif

private:
    void Run();

    std::string address_;
    long timeoutMs_;
    HttpResult result_;
    std::atomic<bool> done_{false};
    std::thread worker_;
#ifdef __EMSCRIPTEN__
    void* pending_ = nullptr;  // the browser's fetch while it runs
#endif
};

}  // namespace engine
