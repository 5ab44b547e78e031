// HttpGetRequest in the browser: the page's own fetch, bounded by the same
// time-out; the browser runs it beside the game's one thread and isDone()
// turns true from its callback. The browser applies its own rules on top
// (another site must allow the page to read it): a refused answer counts as
// no answer, which is what the probe asks about.
#include "platform/io/http/http_get.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

bool HasWebScheme(const std::string& address) {
    auto starts = [&](const char* p) { return address.rfind(p, 0) == 0; };
    return starts("http://") || starts("https://");
}

void Finish(emscripten_fetch_t* fetch, bool answered) {
    auto* self = static_cast<HttpGetRequest*>(fetch->userData);
    HttpResult out;
    if (answered && fetch->status > 0) {
        out.status = fetch->status;
    } else {
        out.networkError = true;
        out.error = std::string("no answer from ") + (fetch->url ? fetch->url : "the address");
    }
    emscripten_fetch_close(fetch);
    self->Complete(std::move(out));
}

}  // namespace

HttpGetRequest::HttpGetRequest(std::string address, double timeoutSeconds)
    : address_(std::move(address)),
      timeoutMs_(std::max(1L, static_cast<long>(std::lround(std::isfinite(timeoutSeconds) ? timeoutSeconds * 1000.0 : 1.0)))) {
    Run();
}

HttpGetRequest::~HttpGetRequest() {
    // A fetch still running keeps a pointer to this request: it is cut short here.
    if (pending_) {
        auto* fetch = static_cast<emscripten_fetch_t*>(pending_);
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
}

void HttpGetRequest::Complete(HttpResult result) {
    pending_ = nullptr;
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
}

void HttpGetRequest::Run() {
    if (!HasWebScheme(address_)) {
        HttpResult out;
        out.networkError = true;
        out.error = "not an http or https address";
        Complete(std::move(out));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs_);
    attr.userData = this;
    attr.onsuccess = [](emscripten_fetch_t* f) { if (f->userData) Finish(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) {
        // An HTTP error status is an answer; a status of 0 is none.
        if (f->userData) Finish(f, f->status != 0);
    };
    pending_ = emscripten_fetch(&attr, address_.c_str());
}

}  // namespace engine
