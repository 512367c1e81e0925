// Frame texts of the main frame and an iframe, and address changes of the
// main frame only.
#include <algorithm>

#include "support/WebE2ETest.h"

namespace e2e {
namespace {

class PageTextE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Page("/outer", "<html><body><p>outer page text</p><iframe src='/inner'></iframe></body></html>");
    server_.Page("/inner", "<html><body>inner frame text</body></html>");
    // The address changes 50 ms after the load event, by pushState alone. The server has no page
    // at /hopped, so a request for it would show up as an extra load.
    server_.Page("/hops", "<html><body>hops<script>"
                          "addEventListener('load', () => setTimeout(() => history.pushState({}, '', '/hopped'), 50))"
                          "</script></body></html>");
    StartWeb();
  }
};

TEST_F(PageTextE2ETest, MainFrameAndIframeEachGiveTheirText) {
  RecordingViewListener& listener = NewListener();
  ASSERT_GE(OpenView("/outer", listener), 1);
  ASSERT_TRUE(listener.WaitForText("outer page text"));
  ASSERT_TRUE(listener.WaitForText("inner frame text"));
  // The lambda returns a copy, so the loop checks a fixed list even if more text arrives.
  std::vector<std::string> texts = listener.monitor.Read([&] { return listener.texts; });
  for (const std::string& text : texts) {
    // Each frame's own text, not its neighbour's.
    bool outer = text.find("outer page text") != std::string::npos;
    bool inner = text.find("inner frame text") != std::string::npos;
    // On two bools this is an exclusive or: a text holding both strings fails, and so does one
    // holding neither, such as an empty text.
    EXPECT_NE(outer, inner) << text;
  }
}

TEST_F(PageTextE2ETest, OnlyTheMainFrameReportsAddressChanges) {
  RecordingViewListener& listener = NewListener();
  ASSERT_GE(OpenView("/outer", listener), 1);
  ASSERT_TRUE(listener.WaitForAddress(server_.Url("/outer")));
  // Without this wait the iframe might not have loaded yet, and a count of 0 for /inner would
  // prove nothing.
  ASSERT_TRUE(listener.WaitForText("inner frame text"));
  std::vector<std::string> addresses = listener.monitor.Read([&] { return listener.addresses; });
  EXPECT_EQ(std::count(addresses.begin(), addresses.end(), server_.Url("/inner")), 0);
  EXPECT_EQ(std::count(addresses.begin(), addresses.end(), server_.Url("/outer")), 1);
}

TEST_F(PageTextE2ETest, NavigationsWithinTheDocumentAreAddressChangesToo) {
  RecordingViewListener& listener = NewListener();
  int id = OpenView("/hops", listener);
  ASSERT_GE(id, 1);
  // This has to come before Navigate, which would leave the page before its timer had run.
  ASSERT_TRUE(listener.WaitForAddress(server_.Url("/hopped")));
  web_->Navigate(id, server_.Url("/inner").c_str());
  ASSERT_TRUE(listener.WaitForAddress(server_.Url("/inner")));
  ASSERT_TRUE(listener.WaitForText("inner frame text"));
  EXPECT_TRUE(server_.RequestsFor("/hopped").empty());
}

}  // namespace
}  // namespace e2e
