// The scripted engine's stand-in for the browser side of the engine's
// message router, which the engine's wrapper library provides to a client:
// each router it makes records how it was configured and what reached it.
// Any thread may call it.
#ifndef SCRIPTED_SCRIPTEDROUTER_H_
#define SCRIPTED_SCRIPTEDROUTER_H_

#include <string>
#include <vector>

namespace scripted {

struct RouterRecord {
  std::string queryFunction;   // the configuration's names, UTF-8
  std::string cancelFunction;
  bool created = false;        // Create answered a router
  int handlersAdded = 0;
  // Events a client passes on to its router: process messages,
  // navigations, browser closes and renderer ends.
  int eventsPassedOn = 0;
};

// One record per CefMessageRouterBrowserSide::Create, in call order.
std::vector<RouterRecord> Routers();

}  // namespace scripted

#endif  // SCRIPTED_SCRIPTEDROUTER_H_
