// The worker side of HttpGetRequest: one libcurl easy handle per request.
#include "platform/io/http/http_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The probe only needs to know that an answer came; the body is dropped, and a
// body larger than this ends the transfer early without being an error.
constexpr size_t kMaxBodyBytes = 256 * 1024;

struct BodyCounter {
    size_t bytes = 0;
    bool truncated = false;
};

size_t DropBody(char*, size_t size, size_t count, void* user) {
    auto* counter = static_cast<BodyCounter*>(user);
    size_t n = size * count;
    counter->bytes += n;
    if (counter->bytes > kMaxBodyBytes) {
        counter->truncated = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    return n;
}

bool HasWebScheme(const std::string& address) {
    auto starts = [&](const char* p) { return address.rfind(p, 0) == 0; };
    return starts("http://") || starts("https://");
}

}  // namespace

HttpGetRequest::HttpGetRequest(std::string address, double timeoutSeconds)
    : address_(std::move(address)),
      timeoutMs_(std::max(1L, static_cast<long>(std::lround(std::isfinite(timeoutSeconds) ? timeoutSeconds * 1000.0 : 1.0)))) {
    // An address no request can go to fails here, on the caller's thread, so
    // an offline run's probe ends at its first poll on any machine at any
    // load, instead of whenever a worker thread gets to run.
    if (!HasWebScheme(address_)) Run();
    else worker_ = std::thread([this] { Run(); });
}

HttpGetRequest::~HttpGetRequest() {
    if (worker_.joinable()) worker_.join();
}

void HttpGetRequest::Run() {
    HttpResult out;
    if (!HasWebScheme(address_)) {
        out.networkError = true;
        out.error = "not an http or https address";
    } else if (CURL* curl = (GlobalInitOnce(), curl_easy_init())) {
        char errorText[CURL_ERROR_SIZE] = {0};
        BodyCounter body;
        curl_easy_setopt(curl, CURLOPT_URL, address_.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs_);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DropBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

        CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
        if (code == CURLE_WRITE_ERROR && body.truncated) code = CURLE_OK;
        if (code != CURLE_OK) {
            out.networkError = true;
            out.error = errorText[0] ? errorText : curl_easy_strerror(code);
        } else if (out.status >= 400) {
            out.error = "HTTP status " + std::to_string(out.status);
        }
        curl_easy_cleanup(curl);
    } else {
        out.networkError = true;
        out.error = "could not start a request";
    }
    result_ = std::move(out);
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
