// The cursor follows the CSS cursor under the pointer, one handle per kind,
// whatever the page's own scripts do to the functions that find it, and from
// one document to the next.
#include <ostream>
#include <string>
#include <vector>

#include "support/WebE2ETest.h"

namespace e2e {
namespace {

// The handles of the kinds the pages below show, learnt from a page that
// leaves the DOM alone.
struct KnownCursors {
  HCURSOR hand = nullptr;
  HCURSOR ibeam = nullptr;
  HCURSOR arrow = nullptr;
};

class CursorE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    AddPages();
    StartWeb();
  }

  void AddPages() {
    server_.Page("/cursor", "<html><body style='margin:0'>"
                            "<div style='width:100px;height:100px;cursor:pointer;background:#eee'></div>"
                            "</body></html>");
    server_.Page("/known", "<html><body style='margin:0'>"
                           "<div style='position:absolute;left:0;top:0;width:60px;height:60px;cursor:pointer'>"
                           "known kinds</div>"
                           "<div style='position:absolute;left:60px;top:0;width:60px;height:60px;cursor:text'></div>"
                           "</body></html>");
  }

  // The cursor the view reports once the pointer is at (x, y); null when
  // it reports no change.
  HCURSOR CursorAt(int id, RecordingViewListener& listener, int x, int y) {
    size_t before = listener.monitor.Read([&] { return listener.cursors.size(); });
    MoveTo(id, x, y);
    if (!listener.monitor.WaitUntil([&] { return listener.cursors.size() > before; })) return nullptr;
    return listener.monitor.Read([&] { return listener.cursors.back(); });
  }

  // A view on `path` once `text` of its page has come.
  int OpenViewAndWait(const std::string& path, RecordingViewListener& listener, const std::string& text) {
    int id = OpenView(path, listener);
    return id >= 1 && listener.WaitForText(text) ? id : 0;
  }

  // Fills known_ from a view of its own.
  void LearnCursors() {
    RecordingViewListener& listener = NewListener();
    int id = OpenViewAndWait("/known", listener, "known kinds");
    ASSERT_GE(id, 1);
    known_.hand = CursorAt(id, listener, 30, 30);
    known_.ibeam = CursorAt(id, listener, 90, 30);
    known_.arrow = CursorAt(id, listener, 200, 140);
    for (HCURSOR cursor : {known_.hand, known_.ibeam, known_.arrow}) ASSERT_NE(cursor, nullptr);
  }

  KnownCursors known_;
};

TEST_F(CursorE2ETest, PointerElementChangesTheCursorAndEachKindKeepsItsHandle) {
  RecordingViewListener& listener = NewListener();
  int id = OpenView("/cursor", listener);
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return !listener.texts.empty(); }));
  MoveTo(id, 50, 50);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return listener.cursors.size() == 1; }));
  MoveTo(id, 200, 140);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return listener.cursors.size() == 2; }));
  MoveTo(id, 60, 60);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return listener.cursors.size() == 3; }));
  std::vector<HCURSOR> cursors = listener.monitor.Read([&] { return listener.cursors; });
  EXPECT_NE(cursors[0], nullptr);
  EXPECT_NE(cursors[0], cursors[1]);
  EXPECT_EQ(cursors[0], cursors[2]);
  // Moving within the same element is no change.
  MoveTo(id, 70, 70);
  MoveTo(id, 200, 150);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return listener.cursors.size() == 4; }));
  EXPECT_EQ(listener.monitor.Read([&] { return listener.cursors[3]; }), cursors[1]);
}

// A page whose scripts replace what a cursor query in its world would ask:
// `outer` runs in the page, `inner` in its same-origin iframe. Each would
// make such a query answer 'wait' or 'crosshair' somewhere.
struct HostileScripts {
  std::string name;
  std::string outer;
  std::string inner;
};

void PrintTo(const HostileScripts& scripts, std::ostream* out) { *out << scripts.name; }

constexpr char kDecoyIsElementFromPoint[] =
    "Document.prototype.elementFromPoint = function() { return document.getElementById('decoy'); };";
constexpr char kWaitIsComputedStyle[] =
    "const wait = () => ({cursor: 'wait'});"
    "Window.prototype.getComputedStyle = wait; window.getComputedStyle = wait;";
constexpr char kFrameBoxIsElsewhere[] =
    "Element.prototype.getBoundingClientRect = function() {"
    "  return {left: -1000, top: -1000, right: -900, bottom: -900, width: 100, height: 100}; };";
constexpr char kFrameDocumentIsFake[] =
    "Object.defineProperty(HTMLIFrameElement.prototype, 'contentDocument', {get() {"
    "  return {elementFromPoint: () => document.getElementById('decoy')}; }});";
constexpr char kNothingIsIncluded[] = "Array.prototype.includes = function() { return false; };";
constexpr char kInnerQueriesLie[] =
    "Document.prototype.elementFromPoint = function() { return document.body; };"
    "window.getComputedStyle = () => ({cursor: 'crosshair'});";

HostileScripts EveryOverride() {
  return {"All",
          std::string(kDecoyIsElementFromPoint) + kWaitIsComputedStyle + kFrameBoxIsElsewhere +
              kFrameDocumentIsFake + kNothingIsIncluded,
          kInnerQueriesLie};
}

// A pointer square, a checkbox whose cursor is left to the engine, and a
// same-origin iframe (its own cursor crosshair) filled by a text area.
std::string HostilePage(const HostileScripts& scripts, const std::string& innerPath) {
  return "<html><body style='margin:0'>"
         "<div style='position:absolute;left:0;top:0;width:60px;height:60px;cursor:pointer'></div>"
         "<input type=checkbox style='position:absolute;left:0;top:80px;width:40px;height:40px;"
         "margin:0;cursor:auto'>"
         "<iframe src='" +
         innerPath +
         "' style='position:absolute;left:120px;top:20px;width:100px;height:100px;border:0;"
         "cursor:crosshair'></iframe>"
         "<div id=decoy style='position:absolute;left:-500px;top:0;width:10px;height:10px;cursor:wait'></div>"
         "<p style='position:absolute;left:0;top:130px;margin:0'>outer ready</p>"
         "<script>" +
         scripts.outer + "</script></body></html>";
}

std::string HostileInnerPage(const HostileScripts& scripts) {
  return "<html><body style='margin:0'>"
         "<div style='width:100px;height:100px;cursor:text'>inner ready</div>"
         "<script>" +
         scripts.inner + "</script></body></html>";
}

class HostilePageCursorE2ETest : public CursorE2ETest, public testing::WithParamInterface<HostileScripts> {
 protected:
  void SetUp() override {
    AddPages();
    server_.Page("/hostile", HostilePage(GetParam(), "/hostile-inner"));
    server_.Page("/hostile-inner", HostileInnerPage(GetParam()));
    StartWeb();
  }
};

TEST_P(HostilePageCursorE2ETest, PageScriptsDoNotChangeTheReportedCursor) {
  ASSERT_NO_FATAL_FAILURE(LearnCursors());
  RecordingViewListener& listener = NewListener();
  int id = OpenViewAndWait("/hostile", listener, "outer ready");
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener.WaitForText("inner ready"));
  // Each step's cursor differs from the one before, so each is reported.
  struct Step {
    const char* where;
    int x;
    int y;
    HCURSOR expected;
  };
  const Step steps[] = {
      {"pointer square", 30, 30, known_.hand},
      {"checkbox", 20, 100, known_.arrow},
      {"text area in the iframe", 170, 70, known_.ibeam},
      {"pointer square again", 40, 40, known_.hand},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.where);
    ASSERT_EQ(CursorAt(id, listener, step.x, step.y), step.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Overrides, HostilePageCursorE2ETest,
    testing::Values(HostileScripts{"ElementFromPoint", kDecoyIsElementFromPoint, ""},
                    HostileScripts{"GetComputedStyle", kWaitIsComputedStyle, ""},
                    HostileScripts{"GetBoundingClientRect", kFrameBoxIsElsewhere, ""},
                    HostileScripts{"ContentDocument", kFrameDocumentIsFake, ""},
                    HostileScripts{"ArrayIncludes", kNothingIsIncluded, ""},
                    HostileScripts{"InnerFrameQueries", "", kInnerQueriesLie}, EveryOverride()),
    [](const testing::TestParamInfo<HostileScripts>& info) { return info.param.name; });

// Documents one after another in one view: the same site, another site (a
// new renderer, whose contexts are numbered afresh) and back.
class NavigatingCursorE2ETest : public CursorE2ETest {
 protected:
  void SetUp() override {
    AddPages();
    server_.Page("/first", "<html><body style='margin:0'>"
                           "<div style='width:60px;height:60px;cursor:pointer'>first document</div>"
                           "</body></html>");
    server_.Page("/second", "<html><body style='margin:0'>"
                            "<div style='width:60px;height:60px;cursor:text'>second document</div>"
                            "</body></html>");
    server_.Page("/hostile", HostilePage(EveryOverride(), "/hostile-inner"));
    server_.Page("/hostile-inner", HostileInnerPage(EveryOverride()));
    StartWeb();
  }

  std::string OtherSiteUrl(const std::string& path) const {
    return "http://localhost:" + std::to_string(server_.port()) + path;
  }
};

TEST_F(NavigatingCursorE2ETest, CursorFollowsEachNewDocument) {
  ASSERT_NO_FATAL_FAILURE(LearnCursors());
  RecordingViewListener& listener = NewListener();
  int id = OpenViewAndWait("/first", listener, "first document");
  ASSERT_GE(id, 1);
  ASSERT_EQ(CursorAt(id, listener, 30, 30), known_.hand);
  struct Visit {
    std::string url;
    const char* text;
    HCURSOR expected;
  };
  const Visit visits[] = {
      {server_.Url("/second"), "second document", known_.ibeam},
      {server_.Url("/first"), "first document", known_.hand},
      {OtherSiteUrl("/second"), "second document", known_.ibeam},
      {OtherSiteUrl("/hostile"), "outer ready", known_.hand},
      {server_.Url("/second"), "second document", known_.ibeam},
  };
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.url);
    size_t textsBefore = listener.monitor.Read([&] { return listener.texts.size(); });
    web_->Navigate(id, visit.url.c_str());
    ASSERT_TRUE(listener.monitor.WaitUntil([&] {
      for (size_t i = textsBefore; i < listener.texts.size(); ++i) {
        if (listener.texts[i].find(visit.text) != std::string::npos) return true;
      }
      return false;
    }));
    ASSERT_EQ(CursorAt(id, listener, 30, 30), visit.expected);
  }
}

}  // namespace
}  // namespace e2e
