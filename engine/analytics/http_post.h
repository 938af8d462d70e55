#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// One HTTP POST through libcurl, the only code that talks to it. Only http:// and https://
// addresses are followed (no redirects), and every transfer is bounded in time. Blocking: the
// analytics sender calls it from its own thread.
class HttpPost {
public:
    struct Request {
        std::string url;
        std::vector<std::string> headers;  // "Name: value"
        std::string body;
        long connect_timeout_ms = 5000;
        long timeout_ms = 10000;  // the whole transfer
        // Asked now and then while the transfer runs; true ends it at once (a failure).
        std::function<bool()> cancel;
    };
    struct Answer {
        long status = 0;    // the HTTP status, 0 when none came
        std::string error;  // why there was none; never names the address or the headers
    };

    HttpPost();
    ~HttpPost();
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;

    Answer post(const Request& request);

    // "http://..." or "https://..." (either case) with something after the scheme.
    static bool supported_address(const std::string& url) {
        return has_scheme(url, "http://") || has_scheme(url, "https://");
    }
    // False in a build without libcurl (the phone's, until it carries one): every post fails.
    static bool available();

private:
    static bool has_scheme(const std::string& url, const char* scheme) {
        size_t i = 0;
        for (; scheme[i]; ++i)
            if (i >= url.size() || (url[i] | 0x20) != scheme[i]) return false;
        return url.size() > i;
    }

    void* curl_ = nullptr;  // one handle kept, so connections are reused between batches
};

}  // namespace eng
