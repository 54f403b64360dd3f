/*
 * Runs POST exchanges side by side on one libcurl multi handle. start() checks the address, sets
 * up an easy handle and adds it; transfers then advance only when poll() is called, which also
 * turns ended ones into Finished records. Requests that cannot begin wait in failed_ for the next
 * poll(), so start() never reports a result itself. exchanges_ owns each running exchange, keyed
 * by its easy handle.
 */
#include "platform/http/CurlTransport.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <mutex>

namespace fl::http {

// libcurl keeps pointers to the header list, body, reply and error buffer, so an exchange must
// stay at one address until its handle is removed.
struct CurlTransport::Exchange {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string reply;
    char error[CURL_ERROR_SIZE] = {};

    ~Exchange() {
        // The handle goes before the header list it refers to.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// Called once per piece of the answer, hence the append. Returning any other count than was
// offered would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

// Plain http only to this machine (the stand-in server); anything else must be https, so the
// account key never crosses a network in the clear. "This machine" is a loopback literal or
// the name localhost itself: a name that merely looks like one ("127.evil.example") is not.
bool addressAllowed(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string s = scheme, h = host;
        in_addr v4{};
        // ntohl puts the first octet in the top eight bits, so the shift leaves it alone:
        // 0x7F000001 gives 127, whatever the other three octets are.
        const bool loopback4 = inet_pton(AF_INET, h.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
        ok = s == "https" || (s == "http" && (h == "localhost" || h == "[::1]" || loopback4));
    }
    // Reached after a failed parse too; curl_free ignores the null pointers left then.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

namespace {

void globalInit() {
    static std::once_flag once;
    // Global setup must come before any handle is made, and call_once keeps it to one run however
    // many transports are built.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTransport::CurlTransport(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout)
    : connectTimeout_(connectTimeout), totalTimeout_(totalTimeout) {
    globalInit();
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    // Easy handles leave the multi handle first, are cleaned up by clear(), and the multi handle
    // goes last, the order libcurl asks for.
    for (auto& [easy, ex] : exchanges_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), ex->easy);
    exchanges_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::start(Outgoing request) {
    // The final true marks the request as refused, which makes Client skip onStatus.
    auto fail = [&](const char* why) { failed_.push_back(Finished{request.id, 0, {}, why, true}); };
    if (!multi_) return fail("network unavailable");
    if (!addressAllowed(request.url)) return fail("only https addresses, or http on this machine");

    auto ex = std::make_unique<Exchange>();
    ex->id = request.id;
    ex->body = std::move(request.body);
    ex->easy = curl_easy_init();
    if (!ex->easy) return fail("network unavailable");
    CURL* e = ex->easy;
    ex->headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    // Each later step runs only if all before it worked, so one test at the end covers them; on
    // failure the unique_ptr frees the handle and headers.
    bool ok = ex->headers != nullptr;
    ok = ok && curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK;
    // libcurl does not copy this body, which is why it was moved into the exchange first. The
    // explicit size below keeps a zero byte from ending it early.
    ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDS, ex->body.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(ex->body.size())) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_HTTPHEADER, ex->headers) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    // 2 requires the certificate to match the host name in the URL.
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count())) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count())) == CURLE_OK;
    // Keeps libcurl from using signals for timeouts, which would disturb a program with several
    // threads.
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // The stand-in server on loopback is never reached through a proxy.
    ok = ok && curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &ex->reply) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, ex->error) == CURLE_OK;
    if (!ok) return fail("request could not be set up");
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return fail("network unavailable");
    // Moving the unique_ptr leaves the Exchange where it is, so the pointers given to libcurl
    // still hold.
    exchanges_.emplace(e, std::move(ex));
}

void CurlTransport::poll(std::vector<Finished>& done) {
    // Handed over before the early return, so refusals arrive even when no transfer is running.
    for (Finished& f : failed_) done.push_back(std::move(f));
    failed_.clear();
    if (!multi_ || exchanges_.empty()) return;

    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does what can be done without waiting, then returns.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = exchanges_.find(msg->easy_handle);
        if (it == exchanges_.end()) continue;
        Exchange& ex = *it->second;
        Finished f;
        f.id = ex.id;
        // CURLE_OK means an answer came, not that the server agreed: a 404 is passed on with its
        // status and body.
        if (msg->data.result == CURLE_OK) {
            long code = 0;
            curl_easy_getinfo(ex.easy, CURLINFO_RESPONSE_CODE, &code);
            f.status = static_cast<int>(code);
            f.body = std::move(ex.reply);
        } else {
            // curl's texts name the failure and the host, never the request's form.
            f.status = 0;
            // The buffer stays empty when libcurl has no details; the general text for the code is
            // used then.
            f.error = ex.error[0] ? ex.error : curl_easy_strerror(msg->data.result);
        }
        // Comes after the result has been read, because removing the handle invalidates msg;
        // erasing then destroys ex.
        curl_multi_remove_handle(multi, ex.easy);
        exchanges_.erase(it);
        done.push_back(std::move(f));
    }
}

}  // namespace fl::http
