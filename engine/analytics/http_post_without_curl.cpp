// The HTTP client of a build without libcurl: nothing is ever sent, and LocalAnalytics, told so
// by available(), keeps events on the device instead of starting a sender.
#include "engine/analytics/http_post.h"

namespace eng {

HttpPost::HttpPost() = default;
HttpPost::~HttpPost() = default;

bool HttpPost::available() {
    return false;
}

HttpPost::Answer HttpPost::post(const Request&) {
    return {0, "this build has no HTTP client"};
}

}  // namespace eng
