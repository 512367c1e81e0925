// Fuzzes the Chromium engine's side of the protocol connection with what a
// browser could send: the framing of NUL-delimited messages read from the
// socket (truncated, split at any byte, huge), the parser, the typed
// accessors over messages of wrong types, and the routing of answers and
// events on the engine's UI thread.
//
// Input: a control byte, then the bytes the browser sends. Control bits 0-2
// choose the size of the writes the bytes are split into; bit 3 repeats
// the bytes, delimiters dropped, into one frame of several megabytes; bit 4 breaks the connection
// after the bytes, before the end of the input's last frame.
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

#include "DevToolsClient.h"
#include "DevToolsPipe.h"
#include "Json.h"
#include "TaskThread.h"

namespace {

using namespace std::string_literals;

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Reads every member the engine's handlers read, with the engine's
// accessors, whatever its type.
void ReadLikeHandlers(const chromium::Json& message) {
  const chromium::Json& params = chromium::ObjectAt(message, "params");
  for (const char* key : {"sessionId", "frameId", "url", "type", "data", "targetId", "method"}) {
    (void)chromium::StringAt(params, key);
    (void)chromium::StringAt(message, key);
  }
  for (const char* key : {"id", "sessionId", "timestamp", "code", "x", "y"}) {
    (void)chromium::IntAt(message, key);
    (void)chromium::IntAt(params, key);
    (void)chromium::NumberAt(params, key);
  }
  (void)chromium::TextAt(params, "data");
  (void)chromium::BoolAt(params, "httpOnly");
  for (const chromium::Json& item : chromium::ArrayAt(params, "args")) (void)chromium::StringAt(item, "value");
  (void)chromium::ObjectAt(chromium::ObjectAt(params, "frame"), "parent");
}

// The engine's end of one connection, with its client on a UI thread.
class Connection {
 public:
  Connection() : client_(pipe_) {
    int ends[2];
    Check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "socketpair");
    browser_ = ends[1];
    pipe_.Open(ends[0], -1,
               [this](chromium::Json message, chromium::MessageWindow::Receipt receipt) {
                 OnMessage(std::move(message), std::move(receipt));
               },
               [this] { OnClosed(); });
    // Handlers for the browser's events and one page session's, as the
    // engine has them, and commands waiting for answers.
    RunOnUi([this] {
      auto handler = [](const std::string& method, const chromium::Json& params) {
        ReadLikeHandlers({{"method", method}, {"params", params}});
      };
      client_.SetEventHandler("", handler);
      client_.SetEventHandler("S1", handler);
    });
    SendCommands();
  }

  // Commands with ids 1, 2, 3 ... that the browser's bytes may answer, in
  // any shape.
  void SendCommands() {
    RunOnUi([this] {
      for (int i = 0; i < 4; ++i) {
        client_.Send("Target.getTargets", chromium::Json::object(), i % 2 ? "S1" : "",
                     [](bool, const chromium::Json& result) { ReadLikeHandlers(result); });
      }
    });
    DrainCommands();
  }

  ~Connection() {
    pipe_.Close();
    RunOnUi([this] { client_.FailPending(); });
    ui_.Stop();
    close(browser_);
  }

  // Sends `bytes` as the browser, in writes of `chunk` bytes.
  bool Send(const std::string& bytes, size_t chunk) {
    for (size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = send(browser_, bytes.data() + sent, std::min(chunk, bytes.size() - sent),
                             MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  // Waits until the engine has read, parsed and dispatched everything sent
  // so far: a marker message comes back through the reader and the UI thread.
  void Flush() {
    const int64_t marker = ++markers_;
    Check(Send("\0{\"marker\":"s + std::to_string(marker) + "}\0"s, 1 << 16), "marker sent");
    std::unique_lock<std::mutex> lock(mutex_);
    Check(changed_.wait_for(lock, std::chrono::seconds(10), [&] { return seen_ >= marker || closed_; }),
          "the engine's reader did not keep up");
    lock.unlock();
    RunOnUi([] {});
    DrainCommands();
  }

  void Break() { shutdown(browser_, SHUT_RDWR); }

  // Waits until the reader has seen the connection go.
  void AwaitClosed() {
    std::unique_lock<std::mutex> lock(mutex_);
    Check(changed_.wait_for(lock, std::chrono::seconds(10), [&] { return closed_; }),
          "the engine did not notice the broken connection");
  }

 private:
  void OnMessage(chromium::Json message, chromium::MessageWindow::Receipt receipt) {
    Check(message.is_object(), "only objects are delivered");
    // What the engine writes back must read as what it read.
    Check(chromium::ParseMessage(chromium::Serialize(message)) == message, "a message round-trips");
    const int64_t marker = chromium::IntAt(message, "marker", -1);
    ui_.Post([this, message = std::move(message), receipt = std::move(receipt)] {
      ReadLikeHandlers(message);
      client_.Dispatch(message);
    });
    if (marker > 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      seen_ = std::max(seen_, marker);
      changed_.notify_all();
    }
  }

  void OnClosed() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

  void RunOnUi(std::function<void()> task) {
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    ui_.Post([&] {
      task();
      std::lock_guard<std::mutex> lock(doneMutex);
      done = true;
      doneChanged.notify_all();
    });
    std::unique_lock<std::mutex> lock(doneMutex);
    Check(doneChanged.wait_for(lock, std::chrono::seconds(10), [&] { return done; }), "UI thread stuck");
  }

  // Reads what the engine wrote, so that its writes never block.
  void DrainCommands() {
    char buffer[1 << 14];
    while (recv(browser_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
  }

  chromium::TaskThread ui_{TID_UI};
  chromium::DevToolsPipe pipe_;
  chromium::DevToolsClient client_;
  int browser_ = -1;
  int64_t markers_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;
  int64_t seen_ = 0;
  bool closed_ = false;
};

constexpr size_t kChunks[] = {1, 2, 7, 64, 1000, 4096, 65536, 1 << 20};
constexpr size_t kHugeFrame = 4 << 20;

Connection* connection = nullptr;
uint64_t inputs = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[0];
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (control & 8) {
    // One frame of several megabytes: the bytes without their delimiters,
    // repeated.
    std::erase(bytes, '\0');
    std::string huge;
    huge.reserve(kHugeFrame + bytes.size());
    while (!bytes.empty() && huge.size() < kHugeFrame) huge += bytes;
    bytes = std::move(huge);
  }
  // Huge frames come in large writes; the small ones split ordinary frames.
  const size_t chunk = control & 8 ? std::max<size_t>(kChunks[control & 7], 65536) : kChunks[control & 7];
  if (!connection) connection = new Connection();
  if (++inputs % 64 == 0) connection->SendCommands();
  const bool sent = connection->Send(bytes, chunk);
  if (control & 16) {
    connection->Break();
    connection->AwaitClosed();
    delete connection;
    connection = nullptr;
    return 0;
  }
  Check(sent, "the engine keeps reading");
  connection->Flush();
  return 0;
}
