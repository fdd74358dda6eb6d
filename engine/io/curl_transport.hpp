#pragma once
// HttpTransport over libcurl: TLS peers and host names verified, only http
// and https, no redirects, time-outs and a response-body limit enforced.
#include "engine/io/http.hpp"

namespace eng {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    HttpResponse perform(const HttpRequest& req, const std::atomic<bool>& cancel) override;
};

}  // namespace eng
