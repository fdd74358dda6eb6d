#pragma once
// Asynchronous HTTP: requests run on one worker thread through an
// HttpTransport (libcurl by default); their results wait until the main
// thread calls poll(), which runs the completion callbacks there.
// Bodies are never logged or put into error texts.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";  // upper-case letters only
    std::string url;             // http:// or https:// only
    HttpHeaders headers;
    std::string body;
    int timeout_ms = 15000;  // the whole exchange
    int connect_timeout_ms = 5000;
    size_t max_response_bytes = 1u << 20;  // a longer body fails the request
};

struct HttpResponse {
    bool ok = false;  // a response arrived (any status)
    int status = 0;
    std::string body;
    std::string error;  // why no response came; empty when ok
    bool success() const { return ok && status >= 200 && status < 300; }
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Blocking; runs on the worker thread. `cancel` turns true when the
    // client shuts down, and a long exchange should then give up.
    virtual HttpResponse perform(const HttpRequest& req, const std::atomic<bool>& cancel) = 0;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Null transport: the libcurl one.
    explicit HttpClient(std::shared_ptr<HttpTransport> transport = nullptr);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request and returns its id. A request that is not safe to
    // send (see check_request) is not sent; its callback gets the reason on
    // the next poll like any other failure.
    uint64_t send(HttpRequest req, Callback done);
    uint64_t get(std::string url, HttpHeaders headers, Callback done);
    uint64_t post(std::string url, std::string body, HttpHeaders headers, Callback done);

    // Runs the callbacks of finished requests on the calling thread; returns
    // how many ran.
    int poll();
    // Requests sent whose callbacks have not run yet.
    size_t pending() const;
    // Blocks until the worker has finished every queued request (callbacks
    // still wait for poll); false on time-out. For tests and shutdown.
    bool wait_idle(int timeout_ms);
    // Cancels running exchanges, stops the worker and drops every callback
    // not yet run. Also done by the destructor.
    void shutdown();
    // Cancels the running exchange and every queued one and drops their
    // callbacks, without waiting; the client takes new requests at once.
    void cancel_all();

    // "" when the request may be sent, else the reason: the scheme must be
    // http or https, the address free of spaces and control characters, the
    // method upper-case letters, header names tokens and no header value may
    // hold a line break (which would let it add headers).
    static std::string check_request(const HttpRequest& req);

private:
    struct Job {
        uint64_t id;
        HttpRequest req;
        Callback done;
        // Its own flag, so cancelling one exchange never touches a later one.
        std::shared_ptr<std::atomic<bool>> cancel;
    };
    struct Done {
        uint64_t id;
        HttpResponse resp;
        Callback done;
    };
    void run();

    std::shared_ptr<HttpTransport> transport_;
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::condition_variable idle_cv_;
    std::deque<Job> queue_;
    std::vector<Done> finished_;
    bool busy_ = false;
    bool stopping_ = false;
    std::shared_ptr<std::atomic<bool>> running_cancel_;   // the exchange under way
    uint64_t next_id_ = 1;
    size_t pending_ = 0;
    std::thread worker_;
};

}  // namespace eng
