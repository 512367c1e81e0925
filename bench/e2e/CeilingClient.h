// The ceiling for any client of the browser: the same browser binary,
// started with the same switches, read over the same pipe protocol by one
// thread that does nothing but acknowledge and decode its frames. What the
// library delivers is compared with what this client gets.
#ifndef WEB_BENCH_E2E_CEILINGCLIENT_H_
#define WEB_BENCH_E2E_CEILINGCLIENT_H_

#include <chrono>
#include <string>

#include "BrowserProcess.h"
#include "Json.h"

namespace bench {

struct ScreencastRun {
  double firstFrameMs = 0;   // from the target's creation to the first decoded frame
  double framesPerSecond = 0;
  int frames = 0;
  std::string lastPng;       // the last frame as the browser sent it
  std::string jpeg;          // a screenshot of the same page as JPEG
};

class CeilingClient {
 public:
  CeilingClient() = default;
  ~CeilingClient();

  bool Start(const std::string& browserProgram);
  // Opens `url` at width x height, screencasts it for `window` after the
  // first frame and closes it again. The first frame is timed from the
  // target's creation on the page, as a host's CreateView is.
  bool Screencast(const std::string& url, int width, int height, std::chrono::milliseconds window,
                  ScreencastRun& run);
  // Opens `url` and closes it once its load event has fired: how long that
  // took from the target's creation.
  bool Load(const std::string& url, double& loadMs);

 private:
  bool Open(const std::string& url, int width, int height, std::chrono::steady_clock::time_point deadline,
            std::string& target, std::string& session);
  int64_t Send(const std::string& method, chromium::Json params, const std::string& session = {});
  // The next message, or a discarded value when none came by `deadline`.
  chromium::Json Next(std::chrono::steady_clock::time_point deadline);
  // Reads until the answer to `id` arrives, dropping whatever else comes
  // meanwhile; the answer's result.
  chromium::Json Await(int64_t id, std::chrono::steady_clock::time_point deadline);
  // Reads until `method` arrives on `session`: false when it did not by
  // `deadline`.
  bool AwaitEvent(const std::string& method, const std::string& session,
                  std::chrono::steady_clock::time_point deadline);

  chromium::BrowserProcess process_;
  std::string profile_;
  int fd_ = -1;
  int64_t lastId_ = 0;
  std::string buffer_;
};

}  // namespace bench

#endif  // WEB_BENCH_E2E_CEILINGCLIENT_H_
