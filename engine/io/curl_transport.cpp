/*
 * Performs one blocking HTTP transfer per call through a libcurl that is opened at run time.
 * curl() loads the library once and hands out a table of function pointers, and perform reaches
 * libcurl only through that table. Each call has its own easy handle and its own Transfer, which
 * the two callbacks fill and check while curl runs. Failures come back as text in
 * HttpResponse::error.
 */
#include "engine/io/curl_transport.hpp"

// The bit-mask protocol options stay for libraries older than the headers.
#define CURL_DISABLE_DEPRECATION
#include <curl/curl.h>
#include <dlfcn.h>

#include <string>

namespace eng {

namespace {

// libcurl is loaded by the first transfer, not with the program: it and the
// TLS and name libraries it brings cost every start several milliseconds
// of linking, and most runs send nothing, or only later.
struct Curl {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    std::string error;   // why it could not be loaded, or empty

    bool ok() const { return error.empty(); }
};

// F is deduced from the field passed in, so the looked-up address gets exactly that field's
// function type.
template <class F>
bool take(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

// The static local makes loading happen once even when several threads arrive together, which
// curl_global_init needs. A failure is kept as well: later calls get the same error without
// another try.
const Curl& curl() {
    static const Curl c = [] {
        Curl k;
        // The handle is not closed on success, since the function pointers have to stay valid for
        // the rest of the run.
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* e = dlerror();
            k.error = std::string("libcurl cannot be loaded: ") + (e ? e : "libcurl.so.4 not found");
            return k;
        }
        // The chain stops at the first missing function, so the table may be half filled; callers
        // have to check ok() before using a pointer.
        const bool all = take(lib, "curl_global_init", k.global_init) && take(lib, "curl_easy_init", k.easy_init) &&
                         take(lib, "curl_easy_setopt", k.easy_setopt) &&
                         take(lib, "curl_easy_perform", k.easy_perform) &&
                         take(lib, "curl_easy_getinfo", k.easy_getinfo) &&
                         take(lib, "curl_easy_strerror", k.easy_strerror) &&
                         take(lib, "curl_easy_cleanup", k.easy_cleanup) &&
                         take(lib, "curl_slist_append", k.slist_append) &&
                         take(lib, "curl_slist_free_all", k.slist_free_all);
        if (!all) {
            k.error = "libcurl lacks a function this game uses";
            return k;
        }
        if (k.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) k.error = "libcurl did not start";
        return k;
    }();
    return c;
}

// State shared between perform and the callbacks during one transfer; it has to outlive
// easy_perform.
struct Transfer {
    std::string body;
    size_t limit = 0;
    bool too_big = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never grows past the limit. With 900 bytes held, a
    // limit of 1000 and a chunk of 200, the sum of 1100 stops the transfer.
    if (t->body.size() + n > t->limit) {
        t->too_big = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero result makes curl abort with CURLE_ABORTED_BY_CALLBACK, which perform reports as
    // "cancelled".
    return t->cancel && t->cancel->load() ? 1 : 0;
}

}  // namespace

CurlTransport::CurlTransport() = default;

HttpResponse CurlTransport::perform(const HttpRequest& req, const std::atomic<bool>& cancel) {
    HttpResponse resp;
    const Curl& c = curl();
    if (!c.ok()) {
        resp.error = c.error;
        return resp;
    }
    CURL* h = c.easy_init();
    if (!h) {
        resp.error = "could not start a transfer";
        return resp;
    }
    Transfer t;
    t.limit = req.max_response_bytes;
    t.cancel = &cancel;
    // Zeroed so that an empty first byte means curl left no details. curl writes here during the
    // transfer, so the buffer has to live as long as the handle uses it.
    char errbuf[CURL_ERROR_SIZE] = {0};

    c.easy_setopt(h, CURLOPT_URL, req.url.c_str());
    // Only http and https. The library loaded may be older than these
    // headers and refuse the named form; the bit masks hold there.
    bool named = false;
#if LIBCURL_VERSION_NUM >= 0x075500
    named = c.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            c.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#endif
    // If either named option was refused, both masks are set, so first requests and redirects
    // follow the same rule.
    if (!named) {
        c.easy_setopt(h, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        c.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    }
    // A redirect is handed back as an ordinary response with its 3xx status.
    c.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    c.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    c.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // To curl a time-out of 0 means none at all, so zero and negative values get a default
    // instead. easy_setopt is variadic and cannot convert its arguments, hence the exact long and
    // curl_off_t casts here and below.
    c.easy_setopt(h, CURLOPT_TIMEOUT_MS, long(req.timeout_ms > 0 ? req.timeout_ms : 15000));
    c.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(req.connect_timeout_ms > 0 ? req.connect_timeout_ms : 5000));
    // This can stop a body whose announced length is too large before it is read; on_data counts
    // the bytes that really arrive.
    c.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(req.max_response_bytes));
    c.easy_setopt(h, CURLOPT_WRITEFUNCTION, on_data);
    c.easy_setopt(h, CURLOPT_WRITEDATA, &t);
    c.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
    c.easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    // Progress reports are off by default, and without them on_progress would not run and `cancel`
    // would have no effect.
    c.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    c.easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);

    if (req.method == "POST") {
        c.easy_setopt(h, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. curl keeps only the pointer from
        // POSTFIELDS, so req.body has to stay unchanged until the transfer ends.
        c.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(req.body.size()));
        c.easy_setopt(h, CURLOPT_POSTFIELDS, req.body.data());
    } else if (req.method != "GET") {
        // Changes only the method word, so a body still has to be attached separately. A GET gets
        // neither, and a body in its request is not sent.
        c.easy_setopt(h, CURLOPT_CUSTOMREQUEST, req.method.c_str());
        if (!req.body.empty()) {
            c.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(req.body.size()));
            c.easy_setopt(h, CURLOPT_POSTFIELDS, req.body.data());
        }
    }

    curl_slist* headers = nullptr;
    // slist_append copies the string, so the temporary may go at once; the list itself has to last
    // until easy_perform returns.
    for (const auto& [k, v] : req.headers) headers = c.slist_append(headers, (k + ": " + v).c_str());
    // No "100 continue" round trip for small bodies.
    headers = c.slist_append(headers, "Expect:");
    c.easy_setopt(h, CURLOPT_HTTPHEADER, headers);

    CURLcode rc = c.easy_perform(h);
    if (rc == CURLE_OK) {
        long status = 0;
        c.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        // ok means that an HTTP response came in, whatever its status: a 404 also ends here with
        // its body.
        resp.ok = true;
        resp.status = static_cast<int>(status);
        resp.body = std::move(t.body);
    } else if (t.too_big || rc == CURLE_FILESIZE_EXCEEDED) {
        resp.error = "response body larger than " + std::to_string(req.max_response_bytes) + " bytes";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        resp.error = "cancelled";
    } else {
        // The general text comes first, then curl's detail for this transfer if there is any. A
        // body stopped by on_data would show up here as a mere write error, so too_big is tested
        // earlier.
        resp.error = c.easy_strerror(rc);
        if (errbuf[0]) resp.error += std::string(": ") + errbuf;
    }
    c.slist_free_all(headers);
    c.easy_cleanup(h);
    return resp;
}

}  // namespace eng
