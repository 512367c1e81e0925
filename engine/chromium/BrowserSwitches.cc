#include "BrowserSwitches.h"

namespace chromium {

std::vector<std::string> BrowserSwitches(const LaunchOptions& options) {
  std::vector<std::string> switches = {
      // The protocol on the inherited descriptors, never on a TCP port.
      "--remote-debugging-pipe",
      "--user-data-dir=" + options.profileDir,
      // Nothing that talks to the network on its own.
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-default-apps",
      "--disable-extensions",
      "--disable-domain-reliability",
      "--disable-client-side-phishing-detection",
      "--disable-breakpad",
      "--no-first-run",
      "--no-default-browser-check",
      "--no-pings",
      "--metrics-recording-only",
      "--disable-features=Translate,OptimizationHints,MediaRouter,DialMediaRouteProvider,"
      "AutofillServerCommunication,CertificateTransparencyComponentUpdater,"
      "InterestFeedContentSuggestions,IsolateOrigins,site-per-process",
      // Every frame of a page runs in the page's own renderer, so one
      // session sees all of them.
      "--disable-site-isolation-trials",
      // Pages keep painting and running timers although nothing shows them.
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
      // Colours as the page gives them.
      "--force-color-profile=srgb",
      "--mute-audio",
      "--password-store=basic",
      "--use-mock-keychain",
  };
  if (options.noSandbox) switches.push_back("--no-sandbox");
  if (options.logging) {
    switches.push_back("--enable-logging=stderr");
  } else {
    switches.push_back("--disable-logging");
    switches.push_back("--log-level=3");
  }
  return switches;
}

}  // namespace chromium
