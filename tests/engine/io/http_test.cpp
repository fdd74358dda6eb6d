/*
 * Checks the HTTP client at two levels: with in-memory transports that script or hold an exchange,
 * and with real connections to small servers on the loopback address. Requests are sent from the
 * test's thread, the exchange runs elsewhere, and the callback runs when the test calls poll(), so
 * the tests wait or poll before looking at results. The transport is shared between test and
 * client, which lets a test see what was really sent. The socket tests run their server on a
 * second thread, or leave the listener unanswered, and compare the responses with the limits set
 * on the request.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "testing/fake_http_transport.hpp"
#include "engine/io/http.hpp"

using eng::FakeHttpTransport;
using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using eng::HttpTransport;

namespace {

// Polls until n callbacks have run or ten seconds pass.
int poll_until(HttpClient& c, int n) {
    // Adds up what each poll() reports. One call can run several callbacks, so the result may
    // exceed n; a result below n means the ten seconds ran out. The steady clock keeps the
    // deadline unaffected by changes to the system time.
    int got = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got < n && std::chrono::steady_clock::now() < end) {
        got += c.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got;
}

// A listening socket on 127.0.0.1 with a free port.
int listen_local(int& port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero from the initialiser, which asks the kernel to pick a free one;
    // getsockname then tells which it was. This lets tests run side by side without agreeing on a
    // port.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 4) != 0) {
        ::close(s);
        // `port` is left as the caller had it, so the result must be checked before the port is
        // used.
        return -1;
    }
    // A client that never comes must not hang the test in accept.
    timeval tv{10, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return s;
}

// Serves one connection: reads the request until its body is in, answers
// with `reply`, and hands the request text back.
std::string serve_once(int listener, const std::string& reply) {
    int c = ::accept(listener, nullptr, nullptr);
    // Also taken when the listener's receive time-out ends the accept, so the server thread
    // finishes and can be joined.
    if (c < 0) return {};
    std::string req;
    char buf[4096];
    while (true) {
        size_t head = req.find("\r\n\r\n");
        if (head != std::string::npos) {
            size_t cl = req.find("Content-Length: ");
            size_t want = cl == std::string::npos ? 0 : std::stoul(req.substr(cl + 16));
            // The request is complete once the headers, the 4 bytes of the blank line and the
            // announced body are in. With a body of {"n":1} `want` is 7, so reading stops at head
            // + 11 bytes. Without a Content-Length, as in a plain GET, `want` is 0 and the blank
            // line ends it. Reading on instead would block, since the client is waiting for its
            // answer.
            if (req.size() >= head + 4 + want) break;
        }
        ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
    }
    if (::write(c, reply.data(), reply.size()) < 0) req.clear();
    ::close(c);
    return req;
}

}  // namespace

TEST(Http, ResultsArriveOnlyThroughPollOnTheCallingThread) {
    auto fake = std::make_shared<FakeHttpTransport>();
    // The scripted answers are handed out in the order they were pushed: the POST gets the 200,
    // the GET gets the failure.
    fake->push_status(200, "{\"ok\":true}");
    fake->push_failure("timed out");
    HttpClient client(fake);
    std::vector<std::string> seen;
    auto main_id = std::this_thread::get_id();
    client.post("https://tes.example/v1/s", "{\"a\":1}", {{"Content-Type", "application/json"}},
                [&](const HttpResponse& r) {
                    EXPECT_EQ(std::this_thread::get_id(), main_id);
                    seen.push_back(r.success() ? "ok:" + r.body : "fail");
                });
    client.get("http://tes.example/x", {}, [&](const HttpResponse& r) { seen.push_back("err:" + r.error); });
    ASSERT_TRUE(client.wait_idle(5000));
    EXPECT_TRUE(seen.empty());  // nothing runs behind the main thread's back
    // Idle means the exchanges are over, not that their callbacks have run. Both requests stay
    // pending until poll() delivers them.
    EXPECT_EQ(client.pending(), 2u);
    EXPECT_EQ(client.poll(), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"ok:{\"ok\":true}", "err:timed out"}));
    EXPECT_EQ(client.pending(), 0u);
    auto reqs = fake->requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].body, "{\"a\":1}");
    EXPECT_EQ(reqs[0].headers[0].second, "application/json");
    EXPECT_EQ(reqs[1].method, "GET");
}

TEST(Http, UnsafeRequestsAreNeverSent) {
    auto fake = std::make_shared<FakeHttpTransport>();
    HttpClient client(fake);
    struct Case {
        const char* why;
        HttpRequest req;
    };
    // A request that passes on its own, as the last check confirms. Each case changes one thing in
    // a copy of it, so a refusal can only come from that change.
    HttpRequest base;
    base.url = "https://ok.example/";
    std::vector<Case> cases;
    auto add = [&](const char* why, auto edit) {
        HttpRequest r = base;
        edit(r);
        cases.push_back({why, r});
    };
    add("file scheme", [](HttpRequest& r) { r.url = "file:///etc/passwd"; });
    add("no scheme", [](HttpRequest& r) { r.url = "ok.example"; });
    add("space in address", [](HttpRequest& r) { r.url = "https://ok.example/a b"; });
    add("newline in address", [](HttpRequest& r) { r.url = "https://ok.example/\r\nX: y"; });
    add("header injection", [](HttpRequest& r) { r.headers = {{"X-Id", "1\r\nCookie: stolen"}}; });
    add("bad header name", [](HttpRequest& r) { r.headers = {{"X Id", "1"}}; });
    add("bad method", [](HttpRequest& r) { r.method = "get\r\n"; });
    int failures = 0;
    for (auto& c : cases) {
        EXPECT_FALSE(HttpClient::check_request(c.req).empty()) << c.why;
        // A refused request still gets its callback, with an error, so a caller needs no separate
        // path for it. It is delivered by poll() like any other answer, and no wait is needed
        // first, since nothing goes to the transport.
        client.send(c.req, [&](const HttpResponse& r) {
            EXPECT_FALSE(r.ok);
            EXPECT_FALSE(r.error.empty());
            ++failures;
        });
    }
    EXPECT_EQ(client.poll(), static_cast<int>(cases.size()));
    EXPECT_EQ(failures, static_cast<int>(cases.size()));
    EXPECT_TRUE(fake->requests().empty());
    EXPECT_EQ(HttpClient::check_request(base), "");
}

TEST(Http, ShutdownDropsCallbacks) {
    auto fake = std::make_shared<FakeHttpTransport>();
    fake->push_status(200);
    HttpClient client(fake);
    bool called = false;
    client.get("https://x.example/", {}, [&](const HttpResponse&) { called = true; });
    client.wait_idle(5000);
    // By now the answer has arrived and waits for a poll. Shutdown has to discard that waiting
    // callback, and the request made after it must not be answered either.
    client.shutdown();
    EXPECT_EQ(client.poll(), 0);
    client.get("https://x.example/", {}, [&](const HttpResponse&) { called = true; });
    EXPECT_EQ(client.poll(), 0);
    EXPECT_FALSE(called);
}

namespace {

// Holds an exchange whose address ends in "/hold" until it is cancelled (or a
// few seconds pass), noting which ones saw their cancel.
struct HoldingTransport : HttpTransport {
    // Guards both lists, which the client's thread fills while the test's thread asks for the
    // count. It is not held during the waiting loop, otherwise n_started() would block for as long
    // as the exchange is held.
    std::mutex mu;
    std::vector<std::string> started, cancelled;
    HttpResponse perform(const HttpRequest& req, const std::atomic<bool>& cancel) override {
        {
            std::lock_guard lk(mu);
            started.push_back(req.url);
        }
        const bool hold = req.url.ends_with("/hold");
        for (int i = 0; hold && i < 3000 && !cancel.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard lk(mu);
        // The flag is looked at for every address, not just held ones, so a later request that was
        // given an already set flag would be noted here too.
        if (cancel.load()) cancelled.push_back(req.url);
        HttpResponse r;
        // Reports success even after a cancel. The client itself must therefore drop the answer;
        // it cannot count on the transport returning an error.
        r.ok = true;
        r.status = 200;
        return r;
    }
    size_t n_started() {
        std::lock_guard lk(mu);
        return started.size();
    }
};

}  // namespace

TEST(Http, CancelAllStopsTheRunningExchangeDropsTheQueuedOnesAndTakesNewRequests) {
    auto t = std::make_shared<HoldingTransport>();
    HttpClient client(t);
    int called = 0;
    client.get("https://x.example/hold", {}, [&](const HttpResponse&) { ++called; });
    client.get("https://x.example/queued", {}, [&](const HttpResponse&) { ++called; });
    // Cancelling before the first exchange has started would drop it from the queue like the
    // second one, and the check for a cancelled running exchange would have nothing to look at.
    for (int i = 0; i < 2000 && t->n_started() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(t->n_started(), 1u);
    client.cancel_all();
    EXPECT_EQ(client.pending(), 1u);   // the running one, until its exchange gives up
    ASSERT_TRUE(client.wait_idle(5000));
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_EQ(client.poll(), 0);
    EXPECT_EQ(called, 0);
    // "/queued" is absent because it was dropped before reaching the transport. The lists are read
    // without the lock here, which works because the client is idle and no exchange is adding to
    // them.
    EXPECT_EQ(t->started, (std::vector<std::string>{"https://x.example/hold"}));
    EXPECT_EQ(t->cancelled, (std::vector<std::string>{"https://x.example/hold"}));
    // A request after the cancel runs with a flag of its own and is answered.
    HttpResponse got;
    client.get("https://x.example/later", {}, [&](const HttpResponse& r) { got = r; });
    // pending() falls to zero once the callback has been delivered, so polling inside the loop is
    // what lets it end early.
    for (int i = 0; i < 6000 && client.pending() > 0; ++i) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(t->cancelled.size(), 1u);
}

TEST(HttpCurl, ClosedPortFailsCleanlyThroughPoll) {
    int port = 0;
    // Opening and closing a listener yields a port number that was free a moment ago, so the
    // connection is refused at once.
    int s = listen_local(port);
    ASSERT_GE(s, 0);
    ::close(s);  // nothing listens there now
    HttpClient client;
    HttpResponse got;
    // Set to true beforehand so that the check below fails unless the callback really replaced the
    // response.
    got.ok = true;
    HttpRequest req;
    req.method = "POST";
    req.url = "http://127.0.0.1:" + std::to_string(port) + "/v1/s";
    req.body = "secret body";
    req.timeout_ms = 3000;
    client.send(req, [&](const HttpResponse& r) { got = r; });
    ASSERT_EQ(poll_until(client, 1), 1);
    EXPECT_FALSE(got.ok);
    EXPECT_FALSE(got.error.empty());
    // Error texts tend to end up in logs, so the body of the request must not be quoted in them.
    EXPECT_EQ(got.error.find("secret"), std::string::npos);
}

TEST(HttpCurl, PostsHeadersAndBodyAndEnforcesTheBodyLimit) {
    int port = 0;
    int s = listen_local(port);
    ASSERT_GE(s, 0);
    std::string seen_request;
    // The two connections are served one after the other, in the order the requests are sent.
    // "Connection: close" makes the client open a new connection for the second request, which the
    // second serve_once is waiting to accept.
    std::thread server([&] {
        seen_request = serve_once(s, "HTTP/1.1 201 Created\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
        serve_once(s, "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n" +
                          std::string(5000, 'x'));
    });
    HttpClient client;
    std::vector<HttpResponse> got;
    HttpRequest req;
    req.method = "POST";
    req.url = "http://127.0.0.1:" + std::to_string(port) + "/v1/s";
    req.headers = {{"Content-Type", "application/json"}, {"X-Session", "abc"}};
    req.body = "{\"n\":1}";
    client.send(req, [&](const HttpResponse& r) { got.push_back(r); });
    HttpRequest big = req;
    // The second reply announces 5000 bytes against this limit of 1000. It must end as an error
    // with an empty body, not as a success with the first 1000 bytes.
    big.max_response_bytes = 1000;
    client.send(big, [&](const HttpResponse& r) { got.push_back(r); });
    ASSERT_EQ(poll_until(client, 2), 2);
    // `seen_request` is written by the server thread, so it may be read only after the join.
    server.join();
    ::close(s);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].success());
    EXPECT_EQ(got[0].status, 201);
    EXPECT_EQ(got[0].body, "hello");
    EXPECT_EQ(seen_request.rfind("POST /v1/s HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(seen_request.find("X-Session: abc\r\n"), std::string::npos);
    EXPECT_NE(seen_request.find("\r\n\r\n{\"n\":1}"), std::string::npos);
    EXPECT_FALSE(got[1].ok);
    EXPECT_TRUE(got[1].body.empty());
    EXPECT_NE(got[1].error.find("larger than 1000"), std::string::npos) << got[1].error;
}

// A server that takes the request and never answers: the exchange ends at its
// time-out with an error instead of waiting on.
TEST(HttpCurl, SilentServerEndsAtTheTimeOut) {
    int port = 0;
    int s = listen_local(port);
    ASSERT_GE(s, 0);
    // The kernel completes the handshake from the backlog; nobody ever reads or answers.
    HttpClient client;
    HttpResponse got;
    got.ok = true;
    HttpRequest req;
    req.url = "http://127.0.0.1:" + std::to_string(port) + "/v1/s";
    req.timeout_ms = 300;
    auto t0 = std::chrono::steady_clock::now();
    client.send(req, [&](const HttpResponse& r) { got = r; });
    ASSERT_EQ(poll_until(client, 1), 1);
    // The bound checked below is far above the 300 ms time-out, to allow for a busy machine, yet
    // below the ten seconds after which poll_until gives up.
    auto took = std::chrono::steady_clock::now() - t0;
    ::close(s);
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.error.find("Timeout"), std::string::npos) << got.error;
    EXPECT_LT(took, std::chrono::seconds(5));
}

// Without a length up front the limit holds on the bytes as they come.
TEST(HttpCurl, BodyLimitHoldsWithoutALengthUpFront) {
    int port = 0;
    int s = listen_local(port);
    ASSERT_GE(s, 0);
    std::thread server([&] {
        // With no Content-Length the closing of the connection marks the end of the body. The
        // client cannot refuse by header and has to count: 1000 bytes are accepted, 5000 are not.
        serve_once(s, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1000, 'y'));
        serve_once(s, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'x'));
    });
    HttpClient client;
    std::vector<HttpResponse> got;
    HttpRequest req;
    req.url = "http://127.0.0.1:" + std::to_string(port) + "/v1/s";
    req.max_response_bytes = 1000;
    client.send(req, [&](const HttpResponse& r) { got.push_back(r); });   // exactly the limit
    client.send(req, [&](const HttpResponse& r) { got.push_back(r); });   // past it
    ASSERT_EQ(poll_until(client, 2), 2);
    server.join();
    ::close(s);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].success()) << got[0].error;
    EXPECT_EQ(got[0].body.size(), 1000u);
    EXPECT_FALSE(got[1].ok);
    EXPECT_TRUE(got[1].body.empty());
    EXPECT_NE(got[1].error.find("larger than 1000"), std::string::npos) << got[1].error;
}
