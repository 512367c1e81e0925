/*
 * Serves registered pages on a loopback port and records each request it can parse. One thread
 * accepts connections, and each connection gets a thread that reads a single request, logs it,
 * runs the handler and closes. mutex_ guards the log, the thread and descriptor lists and
 * stopping_. routes_ is read without it, so routes belong before Start, and handlers may run on
 * several threads at once.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace e2e {

namespace {

// The lambda takes unsigned char because tolower is undefined for negative values other than EOF.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t\r");
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// "GET /a?v=1 HTTP/1.1" gives the target "/a?v=1" and the path "/a"; without a '?' the path is the
// whole target. Header names are stored in lower case, a repeated header keeps its last value, and
// lines without a colon are skipped.
bool ParseRequest(const std::string& head, HttpRequest& request) {
  std::istringstream lines(head);
  std::string line;
  if (!std::getline(lines, line)) return false;
  std::istringstream first(line);
  first >> request.method >> request.target;
  if (request.method.empty() || request.target.empty()) return false;
  request.path = request.target.substr(0, request.target.find('?'));
  while (std::getline(lines, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    default: return "Status";
  }
}

void SendAll(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL turns a peer that has already closed into a failed send, where SIGPIPE would by
    // default end the process.
    ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

std::string HttpRequest::Header(const std::string& name) const {
  auto it = headers.find(Lower(name));
  return it == headers.end() ? std::string() : it->second;
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Route(const std::string& path, Handler handler) { routes_[path] = std::move(handler); }

void LoopbackHttpServer::Page(const std::string& path, const std::string& html) {
  Route(path, [html](const HttpRequest&) {
    HttpResponse response;
    response.body = html;
    return response;
  });
}

bool LoopbackHttpServer::Start() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back for Url.
  address.sin_port = 0;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return false;
  if (listen(listener_, 64) != 0) return false;
  socklen_t length = sizeof(address);
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  int wake[2];
  if (pipe2(wake, O_CLOEXEC) != 0) return false;
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return true;
}

void LoopbackHttpServer::Stop() {
  if (listener_ < 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Makes a recv blocked in Serve return at once, so the joins below need not sit out its
    // timeout.
    for (int fd : openConnections_) shutdown(fd, SHUT_RDWR);
  }
  char byte = 0;
  (void)!write(wakeWrite_, &byte, 1);
  if (acceptor_.joinable()) acceptor_.join();
  // The threads are joined outside the lock because Serve takes mutex_ before it ends. The
  // acceptor is already joined, so no further thread can be added.
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connections.swap(connections_);
  }
  for (std::thread& connection : connections) connection.join();
  close(listener_);
  close(wakeRead_);
  close(wakeWrite_);
  listener_ = -1;
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequest> LoopbackHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::vector<HttpRequest> LoopbackHttpServer::RequestsFor(const std::string& path) const {
  std::vector<HttpRequest> matching;
  for (const HttpRequest& request : Requests()) {
    // Compares the path without its query, so "/beacon" also finds "/beacon?opened=0".
    if (request.path == path) matching.push_back(request);
  }
  return matching;
}

void LoopbackHttpServer::AcceptLoop() {
  for (;;) {
    pollfd entries[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (poll(entries, 2, -1) < 0) continue;
    if (entries[1].revents) return;
    int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    // Checked under the lock that Stop sets it under: a connection is either listed in time for
    // Stop to shut it down, or closed here.
    if (stopping_) {
      close(connection);
      return;
    }
    openConnections_.push_back(connection);
    connections_.emplace_back([this, connection] { Serve(connection); });
  }
}

void LoopbackHttpServer::Serve(int connection) {
  // Each recv waits at most 5 s, so a connection that sends nothing does not hold its thread for
  // good.
  timeval timeout{5, 0};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  std::string head;
  char chunk[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < (1 << 16)) {
    ssize_t n = recv(connection, chunk, sizeof(chunk), 0);
    if (n <= 0) break;
    head.append(chunk, static_cast<size_t>(n));
  }
  HttpRequest request;
  if (ParseRequest(head.substr(0, head.find("\r\n\r\n")), request)) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Logged before it is answered, so whoever sees the effect of a response also finds its
      // request. Requests that end in a 404 are logged too.
      requests_.push_back(request);
    }
    HttpResponse response = Answer(request);
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    text += "Content-Type: " + response.contentType + "\r\n";
    text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    // no-store keeps the browser from reusing a cached copy, which would leave a repeated load out
    // of the log.
    text += "Cache-Control: no-store\r\nConnection: close\r\n";
    for (const std::string& header : response.extraHeaders) text += header + "\r\n";
    text += "\r\n" + response.body;
    SendAll(connection, text);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Unlisted before the close and under the same lock, so Stop cannot shut down a descriptor
  // number that has since been reused.
  openConnections_.erase(std::remove(openConnections_.begin(), openConnections_.end(), connection),
                         openConnections_.end());
  shutdown(connection, SHUT_WR);
  close(connection);
}

HttpResponse LoopbackHttpServer::Answer(const HttpRequest& request) {
  auto route = routes_.find(request.path);
  if (route != routes_.end()) return route->second(request);
  HttpResponse missing;
  missing.status = 404;
  missing.body = "<html><body>not found</body></html>";
  return missing;
}

}  // namespace e2e
