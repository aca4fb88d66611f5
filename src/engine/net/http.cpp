/*
 * Downloads with libcurl on a thread of its own and hands the answer over between frames. The
 * constructor starts Fetch, which gathers body and headers in a Response that belongs to the
 * thread alone. Deliver later moves it from the future into the response member, which the
 * accessors read. Of the object itself the running thread uses only isCancelled, which the
 * destructor sets before it waits.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

#include "engine/base/strings.h"
#include "engine/net/url.h"

namespace engine {
namespace {

constexpr size_t kLargestBody = 32 << 20;
constexpr size_t kMostHeaders = 100;
constexpr long kMostRedirects = 5;
constexpr long kTimeLimitSeconds = 60;
constexpr int kCancelCheckMilliseconds = 20;

size_t AppendToBody(char* bytes, size_t, size_t count, void* target) {
  std::string& body = *static_cast<std::string*>(target);
  // Taking fewer bytes than offered makes curl end the transfer with an error. A body of exactly
  // 32 MiB still passes.
  if (body.size() + count > kLargestBody) return 0;
  body.append(bytes, count);
  return count;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  // The cast matters because tolower is undefined for negative values, which a plain char may
  // hold.
  for (char& letter : lower)
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return lower;
}

// Each line of an answer's head; a new answer (after a redirection) begins again.
size_t AddHeader(char* bytes, size_t, size_t count, void* target) {
  auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(target);
  const std::string_view line(bytes, count);
  if (line.starts_with("HTTP/")) headers.clear();
  const size_t colon = line.find(':');
  // The status line and the blank last line have no colon and are skipped. Returning the full
  // count, even beyond the limit on headers, lets the transfer go on.
  if (colon == std::string_view::npos || headers.size() >= kMostHeaders) return count;
  headers.emplace_back(LowerCase(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
  return count;
}

// Curl copies the address but keeps only a pointer to the body, which must stay in place until the
// transfer has ended.
void Configure(CURL* curl, const std::string& address, std::string& body) {
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A request that began with https cannot be redirected to plain http.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, address.starts_with("https") ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeLimitSeconds);
  // A status of 400 or above becomes an error, while 304 still succeeds.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps curl from using signals for its timeouts, which would not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
}

// Unlike curl_easy_perform, this notices a cancellation at once.
CURLcode Perform(CURL* curl, const std::atomic<bool>& isCancelled) {
  CURLM* multi = curl_multi_init();
  curl_multi_add_handle(multi, curl);
  int running = 0;
  while (!isCancelled && curl_multi_perform(multi, &running) == CURLM_OK && running > 0) {
    // Returns early when the sockets have something to do, so the limit only bounds how late a
    // cancellation is seen.
    curl_multi_poll(multi, nullptr, 0, kCancelCheckMilliseconds, nullptr);
  }
  int unread = 0;
  const CURLMsg* outcome = curl_multi_info_read(multi, &unread);
  // There is no message if the loop ended before the transfer did. The code is copied here because
  // removing the handle invalidates the message.
  const CURLcode code = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return code;
}

}  // namespace

HttpRequest::HttpRequest(std::string address, std::vector<std::string> headers) {
  [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  // Reachability is read here, on the caller's thread, and passed along as a value.
  transfer = std::async(std::launch::async, [this, address = std::move(address), headers = std::move(headers),
                                             online = Network::IsReachable()] {
    return online ? Fetch(address, headers) : Response{.error = "There is no network"};
  });
}

HttpRequest::~HttpRequest() {
  isCancelled = true;
  // The thread uses this object, so it must end before the members go. After Deliver has taken the
  // result the future is no longer valid, and there is nothing to wait for.
  if (transfer.valid()) transfer.wait();
}

HttpRequest::Response HttpRequest::Fetch(const std::string& address,
                                         const std::vector<std::string>& headers) {
  if (!Url::Parse(address)) return {.error = "Not a web address"};
  const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  Response response;
  Configure(curl.get(), address, response.body);
  curl_slist* sent = nullptr;
  for (const std::string& header : headers)
    sent = curl_slist_append(sent, header.c_str());
  // Curl does not copy the list, so it has to live until Perform returns.
  const std::unique_ptr<curl_slist, void (*)(curl_slist*)> sentHeaders(sent, curl_slist_free_all);
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, sent);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, AddHeader);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &response.headers);
  const CURLcode code = Perform(curl.get(), isCancelled);
  // A fresh Response drops whatever part of the body and headers had arrived.
  if (code != CURLE_OK) return {.error = curl_easy_strerror(code)};
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

std::string HttpRequest::Header(std::string_view name) const {
  const std::string wanted = LowerCase(name);
  for (const auto& [found, value] : response.value().headers) {
    if (found == wanted) return value;
  }
  return "";
}

void HttpRequest::Deliver() {
  // A default Deadline lies in the past, so this asks without waiting. The result can be taken
  // from the future only once, hence the test of response first.
  if (!response && Settle(Deadline())) response = transfer.get();
}

bool HttpRequest::Settle(Deadline deadline) {
  return response || transfer.wait_until(deadline) == std::future_status::ready;
}

}  // namespace engine
