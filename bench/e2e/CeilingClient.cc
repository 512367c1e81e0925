/*
 * Drives a browser over one end of a socket pair with DevTools protocol messages, all on the
 * caller's thread. Start has to succeed before Load or Screencast, which both get a target and a
 * session from Open and then issue commands through Send. Replies and events share one byte
 * stream: Next cuts it into messages, and whoever reads a message consumes it, so an event that
 * arrives while Await looks for a reply is gone. Deadlines are points in time, so a chain of calls
 * shares one budget.
 */
#include "CeilingClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Base64.h"
#include "BrowserSwitches.h"
#include "PngFrame.h"

namespace bench {

namespace {
constexpr auto kCommandWait = std::chrono::seconds(30);
}  // namespace

CeilingClient::~CeilingClient() {
  if (fd_ >= 0) {
    Send("Browser.close", chromium::Json::object());
    process_.WaitForExit(std::chrono::seconds(5));
    process_.Terminate(std::chrono::milliseconds(1000));
    close(fd_);
  }
  // Comes after the process has been dealt with, since a running browser still writes to its
  // profile.
  if (!profile_.empty()) std::filesystem::remove_all(profile_);
}

bool CeilingClient::Start(const std::string& browserProgram) {
  char profile[] = "/tmp/web-ceiling-XXXXXX";
  if (!mkdtemp(profile)) return false;
  // Kept at once, so that the destructor removes the directory even when a later step fails.
  profile_ = profile;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  // Clear of 0-4, which the browser's side is given anew, as the engine does.
  for (int& end : ends) {
    // Takes the lowest free descriptor from 10 up: a pair 3 and 4 becomes 10 and 11 if those are
    // free. A failure leaves -1, tested after the loop.
    const int moved = fcntl(end, F_DUPFD_CLOEXEC, 10);
    close(end);
    end = moved;
  }
  if (ends[0] < 0 || ends[1] < 0) return false;
  chromium::LaunchOptions options;
  options.profileDir = profile_;
  options.noSandbox = geteuid() == 0;  // the browser refuses its sandbox to root only
  const bool started = process_.Start(browserProgram, chromium::BrowserSwitches(options), ends[1], "");
  // While this process held the browser's end open too, recv would not report end of stream when
  // the browser exits.
  close(ends[1]);
  fd_ = ends[0];
  if (!started) return false;
  const auto deadline = std::chrono::steady_clock::now() + kCommandWait;
  return !Await(Send("Browser.getVersion", chromium::Json::object()), deadline).is_discarded();
}

int64_t CeilingClient::Send(const std::string& method, chromium::Json params, const std::string& session) {
  chromium::Json message = {{"id", ++lastId_}, {"method", method}, {"params", std::move(params)}};
  if (!session.empty()) message["sessionId"] = session;
  std::string text = chromium::Serialize(message);
  // A zero byte ends each message. JSON escapes control characters inside strings, so it cannot
  // occur within the text.
  text.push_back('\0');
  for (size_t sent = 0; sent < text.size();) {
    // A stream socket may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed
    // peer into an error instead of a SIGPIPE that would end the process.
    ssize_t n = send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return -1;
    sent += static_cast<size_t>(n);
  }
  return lastId_;
}

chromium::Json CeilingClient::Next(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // One read may bring several messages or part of one: of "{a}\0{b" the first is returned and
    // "{b" stays for the next call. Messages already buffered are returned even past the deadline.
    const size_t end = buffer_.find('\0');
    if (end != std::string::npos) {
      chromium::Json message = chromium::ParseMessage(std::string_view(buffer_).substr(0, end));
      buffer_.erase(0, end + 1);
      return message;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Also keeps a negative timeout from poll, which would wait without end. Less than a
    // millisecond left rounds down to 0 and counts as expired.
    if (left.count() <= 0) return chromium::Json(chromium::Json::value_t::discarded);
    pollfd entry{fd_, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[1 << 16];
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return chromium::Json(chromium::Json::value_t::discarded);
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

chromium::Json CeilingClient::Await(int64_t id, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    chromium::Json message = Next(deadline);
    if (message.is_discarded()) return message;
    if (chromium::IntAt(message, "id", -1) == id) return chromium::ObjectAt(message, "result");
  }
}

// As a bare client starts a page: a target made on it, and a session.
bool CeilingClient::Open(const std::string& url, int width, int height,
                         std::chrono::steady_clock::time_point deadline, std::string& target, std::string& session) {
  target = chromium::StringAt(
      Await(Send("Target.createTarget", {{"url", url}, {"width", width}, {"height", height}}), deadline), "targetId");
  if (target.empty()) return false;
  // With flatten, the session's messages travel on this same connection, marked by a top-level
  // sessionId, which Send writes and AwaitEvent compares.
  session = chromium::StringAt(
      Await(Send("Target.attachToTarget", {{"targetId", target}, {"flatten", true}}), deadline), "sessionId");
  return !session.empty();
}

bool CeilingClient::Load(const std::string& url, double& loadMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + kCommandWait;
  const Clock::time_point created = Clock::now();
  std::string target, session;
  if (!Open(url, 800, 600, deadline, target, session)) return false;
  // Enabled before the state is read: the other way round, a load ending between the two steps
  // would show in neither.
  Await(Send("Page.enable", chromium::Json::object(), session), deadline);
  // The load event may have fired before the session was enabled.
  const chromium::Json state = Await(
      Send("Runtime.evaluate", {{"expression", "location.href + ' ' + document.readyState"}, {"returnByValue", true}},
           session),
      deadline);
  // The address is part of the test because a new target may still show its initial blank page,
  // itself "complete".
  const bool loaded = chromium::StringAt(chromium::ObjectAt(state, "result"), "value") == url + " complete" ||
                      AwaitEvent("Page.loadEventFired", session, deadline);
  loadMs = std::chrono::duration<double, std::milli>(Clock::now() - created).count();
  // Gets a fresh deadline, as the load may have used up the first.
  Await(Send("Target.closeTarget", {{"targetId", target}}), Clock::now() + kCommandWait);
  return loaded;
}

bool CeilingClient::AwaitEvent(const std::string& method, const std::string& session,
                               std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    chromium::Json message = Next(deadline);
    if (message.is_discarded()) return false;
    if (chromium::StringAt(message, "method") == method && chromium::StringAt(message, "sessionId") == session) {
      return true;
    }
  }
}

bool CeilingClient::Screencast(const std::string& url, int width, int height,
                               std::chrono::milliseconds window, ScreencastRun& run) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + kCommandWait;
  const Clock::time_point created = Clock::now();
  std::string target, session;
  if (!Open(url, width, height, deadline, target, session)) return false;
  Send("Emulation.setDeviceMetricsOverride",
       {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}}, session);
  Send("Page.startScreencast",
       {{"format", "png"}, {"maxWidth", width}, {"maxHeight", height}, {"everyNthFrame", 1}}, session);

  // Until a frame decodes, only deadline + window bounds the loop: 35 s for a 5 s window. A first
  // frame at 0.4 s then sets the end to 5.4 s.
  Clock::time_point first{}, end = Clock::time_point::max();
  while (Clock::now() < end && Clock::now() < deadline + window) {
    chromium::Json message = Next(std::min(end, deadline + window));
    if (message.is_discarded()) break;
    if (chromium::StringAt(message, "method") != "Page.screencastFrame") continue;
    const chromium::Json& params = chromium::ObjectAt(message, "params");
    // This sessionId is the integer that came with the frame, not the target's session string.
    // Acknowledging before decoding lets the browser go on to its next frame meanwhile.
    Send("Page.screencastFrameAck", {{"sessionId", chromium::IntAt(params, "sessionId")}}, session);
    std::string png;
    chromium::Bitmap bitmap;
    if (!chromium::DecodeBase64(chromium::StringAt(params, "data"), png) || !chromium::DecodePng(png, bitmap)) continue;
    // Counts on from the caller's value, so `run` must come in with zero frames for the first one
    // to be timed.
    if (run.frames++ == 0) {
      first = Clock::now();
      run.firstFrameMs = std::chrono::duration<double, std::milli>(first - created).count();
      end = first + window;
    }
    run.lastPng = std::move(png);
  }
  if (run.frames < 2) return false;
  // The first frame opens the window and is not counted in it: 301 frames over 5 s give 300 / 5 =
  // 60.
  run.framesPerSecond = (run.frames - 1) / std::chrono::duration<double>(window).count();
  Send("Page.stopScreencast", chromium::Json::object(), session);
  const chromium::Json shot = Await(
      Send("Page.captureScreenshot", {{"format", "jpeg"}, {"quality", 90}}, session), Clock::now() + kCommandWait);
  chromium::DecodeBase64(chromium::StringAt(shot, "data"), run.jpeg);
  Await(Send("Target.closeTarget", {{"targetId", target}}), Clock::now() + kCommandWait);
  return true;
}

}  // namespace bench
