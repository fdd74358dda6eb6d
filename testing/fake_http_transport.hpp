#pragma once
// HttpTransport for tests: records every request and answers from a queue
// of canned responses (or a handler), without any network.
#include <mutex>
#include <vector>

#include "engine/io/http.hpp"

namespace eng {

class FakeHttpTransport : public HttpTransport {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // Answers in order; once they run out, every request fails with "offline".
    void push_response(HttpResponse r) {
        std::lock_guard lk(mu_);
        canned_.push_back(std::move(r));
    }
    void push_status(int status, std::string body = {}) {
        HttpResponse r;
        r.ok = true;
        r.status = status;
        r.body = std::move(body);
        push_response(std::move(r));
    }
    void push_failure(std::string error) {
        HttpResponse r;
        r.error = std::move(error);
        push_response(std::move(r));
    }
    // Takes precedence over the queue when set.
    void set_handler(Handler h) {
        std::lock_guard lk(mu_);
        handler_ = std::move(h);
    }
    std::vector<HttpRequest> requests() const {
        std::lock_guard lk(mu_);
        return requests_;
    }

    HttpResponse perform(const HttpRequest& req, const std::atomic<bool>&) override {
        Handler h;
        {
            std::lock_guard lk(mu_);
            requests_.push_back(req);
            h = handler_;
            if (!h) {
                if (next_ < canned_.size()) return canned_[next_++];
                HttpResponse r;
                r.error = "offline";
                return r;
            }
        }
        return h(req);
    }

private:
    mutable std::mutex mu_;
    std::vector<HttpResponse> canned_;
    size_t next_ = 0;
    Handler handler_;
    std::vector<HttpRequest> requests_;
};

}  // namespace eng
