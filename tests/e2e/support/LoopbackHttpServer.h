// A small HTTP/1.1 server on 127.0.0.1 at a port the kernel picks, one
// request per connection, for the pages of one test run. It remembers
// every request it was sent.
#ifndef WEB_TESTS_E2E_LOOPBACKHTTPSERVER_H_
#define WEB_TESTS_E2E_LOOPBACKHTTPSERVER_H_

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct HttpRequest {
  std::string method;
  std::string target;  // path and query, as sent
  std::string path;    // without the query
  std::map<std::string, std::string> headers;  // names in lower case
  std::string Header(const std::string& name) const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string body;
  std::vector<std::string> extraHeaders;  // whole lines, without CRLF
};

class LoopbackHttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  LoopbackHttpServer() = default;
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Before Start: what a path answers (404 for paths without one).
  void Route(const std::string& path, Handler handler);
  void Page(const std::string& path, const std::string& html);
  bool Start();
  void Stop();

  int port() const { return port_; }
  std::string Url(const std::string& path) const;
  // Every request so far, in arrival order.
  std::vector<HttpRequest> Requests() const;
  // Requests whose path is `path`.
  std::vector<HttpRequest> RequestsFor(const std::string& path) const;

 private:
  void AcceptLoop();
  void Serve(int connection);
  HttpResponse Answer(const HttpRequest& request);

  std::map<std::string, Handler> routes_;  // fixed before Start
  int listener_ = -1;
  int port_ = 0;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::thread acceptor_;

  mutable std::mutex mutex_;
  std::vector<HttpRequest> requests_;
  std::vector<std::thread> connections_;
  std::vector<int> openConnections_;
  bool stopping_ = false;
};

}  // namespace e2e

#endif  // WEB_TESTS_E2E_LOOPBACKHTTPSERVER_H_
