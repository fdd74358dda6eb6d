/*
 * Passes requests to one worker thread through a locked queue and passes results back through a
 * second list that poll() empties. A request is checked in send(), queued, performed by run()
 * without the lock, and then kept until its callback is run. mu_ guards the queues, flags and
 * counters, while a shared atomic flag per request lets another thread cancel the exchange under
 * way. Shutdown is final: later requests still get an id but are dropped.
 */
#include "engine/io/http.hpp"

#include <chrono>

#include "engine/io/curl_transport.hpp"

namespace eng {

namespace {

bool starts_with_nocase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool is_token_char(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case one, 'A' (0x41) into
    // 'a' (0x61), so one range covers both.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// Returns the reason for the first rule broken. Bytes of 0x80 and above pass in the address and in
// header values.
std::string HttpClient::check_request(const HttpRequest& req) {
    if (!starts_with_nocase(req.url, "http://") && !starts_with_nocase(req.url, "https://"))
        return "only http and https addresses are allowed";
    for (unsigned char c : req.url)
        if (c <= 0x20 || c == 0x7f) return "address holds a space or control character";
    if (req.method.empty()) return "no method";
    for (char c : req.method)
        if (c < 'A' || c > 'Z') return "bad method";
    for (const auto& [k, v] : req.headers) {
        if (k.empty()) return "empty header name";
        for (unsigned char c : k)
            if (!is_token_char(c)) return "bad header name";
        for (unsigned char c : v)
            if (c == '\r' || c == '\n' || c == 0) return "header value holds a line break";
    }
    return {};
}

HttpClient::HttpClient(std::shared_ptr<HttpTransport> transport) : transport_(std::move(transport)) {
    if (!transport_) transport_ = std::make_shared<CurlTransport>();
}

HttpClient::~HttpClient() { shutdown(); }

uint64_t HttpClient::send(HttpRequest req, Callback done) {
    std::string why = check_request(req);
    std::lock_guard lk(mu_);
    uint64_t id = next_id_++;
    if (stopping_) return id;  // shut down: nothing more is sent or called back
    // Counted here for refused and queued requests alike; poll(), run() or a cancel takes it off
    // again.
    ++pending_;
    // A refused request skips the worker and goes straight to the finished list, so its callback
    // runs from poll() and never inside send().
    if (!why.empty()) {
        HttpResponse r;
        r.error = why;
        finished_.push_back({id, std::move(r), std::move(done)});
        return id;
    }
    queue_.push_back({id, std::move(req), std::move(done), std::make_shared<std::atomic<bool>>(false)});
    // The thread starts with the first valid request. It needs mu_, so it waits until this call
    // lets go.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    cv_.notify_one();
    return id;
}

uint64_t HttpClient::get(std::string url, HttpHeaders headers, Callback done) {
    HttpRequest r;
    r.url = std::move(url);
    r.headers = std::move(headers);
    return send(std::move(r), std::move(done));
}

uint64_t HttpClient::post(std::string url, std::string body, HttpHeaders headers, Callback done) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(body);
    r.headers = std::move(headers);
    return send(std::move(r), std::move(done));
}

void HttpClient::run() {
    std::unique_lock lk(mu_);
    while (true) {
        cv_.wait(lk, [this] { return stopping_ || !queue_.empty(); });
        // Stopping wins over requests still queued.
        if (stopping_) break;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Shared with the job, so cancel_all() and shutdown() can set the flag while perform runs
        // unlocked.
        running_cancel_ = job.cancel;
        lk.unlock();
        HttpResponse resp = transport_->perform(job.req, *job.cancel);
        lk.lock();
        busy_ = false;
        running_cancel_.reset();
        // After a shutdown pending_ is already 0, and lowering it again would wrap the unsigned
        // count.
        if (!stopping_) {
            if (!job.cancel->load()) finished_.push_back({job.id, std::move(resp), std::move(job.done)});
            else --pending_;   // cancelled while it ran: its callback is dropped
        }
        if (queue_.empty()) idle_cv_.notify_all();
    }
    idle_cv_.notify_all();
}

int HttpClient::poll() {
    std::vector<Done> ready;
    {
        std::lock_guard lk(mu_);
        // Takes the whole batch at once; results that arrive during the callbacks wait for the
        // next poll.
        ready.swap(finished_);
        pending_ -= ready.size();
    }
    // Outside the lock: a callback may send the next request.
    for (auto& d : ready)
        if (d.done) d.done(d.resp);
    return static_cast<int>(ready.size());
}

size_t HttpClient::pending() const {
    std::lock_guard lk(mu_);
    return pending_;
}

// Also returns true once the client is shut down.
bool HttpClient::wait_idle(int timeout_ms) {
    std::unique_lock lk(mu_);
    return idle_cv_.wait_for(lk, std::chrono::milliseconds(timeout_ms),
                             [this] { return stopping_ || (queue_.empty() && !busy_); });
}

void HttpClient::shutdown() {
    {
        std::lock_guard lk(mu_);
        stopping_ = true;
        if (running_cancel_) *running_cancel_ = true;
        queue_.clear();
        finished_.clear();
        pending_ = 0;
    }
    cv_.notify_all();
    // A thread cannot join itself, so a call made on the worker only sets the flags and returns.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void HttpClient::cancel_all() {
    std::lock_guard lk(mu_);
    // The running request stays counted until run() sees its flag. With one running, two queued
    // and one finished, pending_ goes from 4 to 1 here and to 0 when the exchange returns.
    pending_ -= queue_.size() + finished_.size();
    queue_.clear();
    finished_.clear();
    if (running_cancel_) *running_cancel_ = true;
    // While an exchange is running the client is not idle yet; run() gives the signal when it
    // ends.
    if (!busy_) idle_cv_.notify_all();
}

}  // namespace eng
