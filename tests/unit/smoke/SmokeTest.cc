/*
 * Drives a created view end to end against the scripted engine. One test follows a page's text and
 * first paint to the listener, the other follows a console message to the debug output. Both
 * script the page before creating the view that loads it.
 */
#include <gtest/gtest.h>

#include "OutputCapture.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"

namespace webtest {
namespace {

class Smoke : public ScriptedWebTest {};

TEST_F(Smoke, ViewPaintsAndTellsItsText) {
  scripted::SetPage("https://smoke.test/", {{{"https://smoke.test/", "smoke text", 200}}});
  RecordingListener& listener = Listener();
  web::ViewDesc desc = MakeDesc(320, 200, "https://smoke.test/");
  const int id = web_->CreateView(&desc, &listener);
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener.WaitForCalls(RecordingListener::Kind::FrameText, 1));
  EXPECT_EQ(listener.TextsOf(RecordingListener::Kind::FrameText),
            std::vector<std::string>{"smoke text"});
  std::vector<RecordingListener::Call> paints = listener.CallsOf(RecordingListener::Kind::Paint);
  // Stops the test here, since indexing an empty vector below would be undefined.
  ASSERT_FALSE(paints.empty());
  EXPECT_EQ(paints[0].width, 320);
  EXPECT_EQ(paints[0].height, 200);
  EXPECT_EQ(paints[0].thread, scripted::UiThread());
}

TEST_F(Smoke, ConsoleMessageReachesTheDebuggerOutput) {
  scripted::PageScript page;
  page.consoleMessages = {"console says hi"};
  scripted::SetPage("https://console.test/", page);
  RecordingListener& listener = Listener();
  web::ViewDesc desc = MakeDesc(10, 10, "https://console.test/");
  std::string captured;
  {
    DebugOutputCapture capture;
    ASSERT_GE(web_->CreateView(&desc, &listener), 1);
    Settle();
    // Copied out while the capture still exists, and after Settle so that the message can arrive
    // first.
    captured = capture.Text();
  }
  EXPECT_NE(captured.find("console says hi"), std::string::npos) << captured;
}

}  // namespace
}  // namespace webtest
