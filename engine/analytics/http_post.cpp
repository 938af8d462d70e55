#include "engine/analytics/http_post.h"

#include <curl/curl.h>

#include <mutex>

namespace eng {

namespace {

size_t discard_body(char*, size_t size, size_t count, void*) {
    return size * count;
}

int check_cancel(void* request, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* r = static_cast<const HttpPost::Request*>(request);
    return r->cancel && r->cancel() ? 1 : 0;
}

}  // namespace

HttpPost::HttpPost() {
    // Global set-up is not safe to race; the handle is made on the thread that owns the sender.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
}

HttpPost::~HttpPost() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

bool HttpPost::available() {
    return true;
}

HttpPost::Answer HttpPost::post(const Request& request) {
    Answer answer;
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        answer.error = "libcurl could not start";
        return answer;
    }
    if (!supported_address(request.url)) {
        answer.error = "not an http or https address";
        return answer;
    }
    curl_easy_reset(curl);
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());
    // A body of more than a few bytes would otherwise wait for a "100 Continue" first.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connect_timeout_ms);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeout_ms);
    // No signals from libcurl on a thread of its own (the resolver's time-outs included).
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard_body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, check_cancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "minigolf-analytics/1");

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    else
        answer.error = curl_easy_strerror(code);  // generic wording, no address in it
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    return answer;
}

}  // namespace eng
