// The engine's own script world against a page session played by the test:
// which commands an evaluation sends, which context it names, and how the
// world follows its contexts from the session's events.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "IsolatedWorld.h"

namespace chromium {
namespace {

constexpr char kWorld[] = "engine-world";
constexpr char kMainFrame[] = "MAIN";
constexpr char kChildFrame[] = "CHILD";

// Builds the parameters of a context-created event. An empty name marks the page's own default
// world, so isDefault is derived from it.
Json Created(const std::string& name, const std::string& frameId, int64_t id, const std::string& uniqueId) {
  return {{"context",
           {{"id", id},
            {"name", name},
            {"uniqueId", uniqueId},
            {"auxData", {{"frameId", frameId}, {"isDefault", name.empty()}}}}}};
}

// Carries both the context number and the unique id, so that a test can make the two disagree.
Json Destroyed(int64_t id, const std::string& uniqueId) {
  return {{"executionContextId", id}, {"executionContextUniqueId", uniqueId}};
}

// Stands in for the page session: commands the world sends are recorded with their callbacks, and
// nothing is answered until Reply is called. Events are fed in separately, so a test chooses how
// announcements and answers interleave.
class IsolatedWorldTest : public testing::Test {
 protected:
  struct Sent {
    std::string method;
    Json params;
    IsolatedWorld::Answer answer;
  };

  void Announce(const std::string& method, const Json& params) { world_.OnPageEvent(method, params); }
  void AnnounceWorld(const std::string& frameId, int64_t id, const std::string& uniqueId) {
    Announce("Runtime.executionContextCreated", Created(kWorld, frameId, id, uniqueId));
  }

  // Evaluates "1 + 1" in `frameId`'s world and records its answers.
  void Evaluate(const std::string& frameId) {
    world_.Evaluate(frameId, "1 + 1", [this](bool ok, const Json& result) { answers_.push_back({ok, result}); });
  }

  // The browser's answer to the command sent as number `index`.
  void Reply(size_t index, bool ok, const Json& result = Json::object()) {
    // An ASSERT in a helper leaves only the helper, so the test itself goes on after a failure
    // here.
    ASSERT_LT(index, sent_.size());
    // The callback may append to sent_, and a growing vector moves its elements, so it must run
    // from a copy and not from the element.
    IsolatedWorld::Answer answer = sent_[index].answer;  // the reply may send more
    answer(ok, result);
  }

  void ExpectEvaluationIn(size_t index, const std::string& uniqueId) {
    ASSERT_LT(index, sent_.size());
    EXPECT_EQ(sent_[index].method, "Runtime.evaluate");
    EXPECT_EQ(StringAt(sent_[index].params, "uniqueContextId"), uniqueId);
    EXPECT_EQ(StringAt(sent_[index].params, "expression"), "1 + 1");
    EXPECT_TRUE(BoolAt(sent_[index].params, "returnByValue"));
    // A context number may name another context in another renderer.
    EXPECT_FALSE(Has(sent_[index].params, "contextId"));
  }

  void ExpectCreation(size_t index, const std::string& frameId) {
    ASSERT_LT(index, sent_.size());
    EXPECT_EQ(sent_[index].method, "Page.createIsolatedWorld");
    EXPECT_EQ(StringAt(sent_[index].params, "frameId"), frameId);
    EXPECT_EQ(StringAt(sent_[index].params, "worldName"), kWorld);
  }

  std::vector<Sent> sent_;
  std::vector<std::pair<bool, Json>> answers_;
  // Declared after sent_ and answers_, so it is destroyed before the vectors its callbacks write
  // to.
  IsolatedWorld world_{kWorld, [this](const std::string& method, Json params, IsolatedWorld::Answer answer) {
                         sent_.push_back({method, std::move(params), std::move(answer)});
                       }};
};

// The answer to an evaluation as the browser gives it; the tests expect the caller to receive this
// whole object, not just the 2.
const Json kTwo = {{"result", {{"type", "number"}, {"value", 2}}}};

TEST_F(IsolatedWorldTest, FirstEvaluationMakesTheWorldAndLaterOnesAreOneCommandEach) {
  Evaluate(kMainFrame);
  ASSERT_EQ(sent_.size(), 1u);
  ExpectCreation(0, kMainFrame);
  AnnounceWorld(kMainFrame, 4, "U4");
  // The creation's answer holds only the number 4. The announcement before it ties that number to
  // U4, the id the evaluation must name.
  Reply(0, true, {{"executionContextId", 4}});
  ASSERT_EQ(sent_.size(), 2u);
  ExpectEvaluationIn(1, "U4");
  Reply(1, true, kTwo);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_TRUE(answers_[0].first);
  EXPECT_EQ(answers_[0].second, kTwo);

  Evaluate(kMainFrame);
  ASSERT_EQ(sent_.size(), 3u);
  ExpectEvaluationIn(2, "U4");
}

TEST_F(IsolatedWorldTest, TheWorldOfANewDocumentIsUsedAsSoonAsItIsAnnounced) {
  AnnounceWorld(kMainFrame, 4, "U4");
  // Clearing forgets U4. The announcement of U7 alone makes the new context usable, so the
  // evaluation is the first command and no creation precedes it.
  Announce("Runtime.executionContextsCleared", Json::object());
  AnnounceWorld(kMainFrame, 7, "U7");
  Evaluate(kMainFrame);
  ASSERT_EQ(sent_.size(), 1u);
  ExpectEvaluationIn(0, "U7");
}

TEST_F(IsolatedWorldTest, EachFrameHasItsOwnContext) {
  AnnounceWorld(kMainFrame, 4, "U4");
  AnnounceWorld(kChildFrame, 5, "U5");
  // Evaluated in the reverse order of the announcements, so that keeping just one context for all
  // frames would fail.
  Evaluate(kChildFrame);
  Evaluate(kMainFrame);
  ASSERT_EQ(sent_.size(), 2u);
  ExpectEvaluationIn(0, "U5");
  ExpectEvaluationIn(1, "U4");
}

// A context that went before its end was announced: the world is asked for
// again and the evaluation repeated in what it answers.
TEST_F(IsolatedWorldTest, AnErrorFromAGoneContextMakesTheWorldAgainOnce) {
  AnnounceWorld(kMainFrame, 4, "U4");
  Evaluate(kMainFrame);
  Reply(0, false);
  ASSERT_EQ(sent_.size(), 2u);
  ExpectCreation(1, kMainFrame);
  // The number 4 now belongs to two unique ids, and the later announcement has to win when the
  // creation's answer is looked up.
  AnnounceWorld(kMainFrame, 4, "U4-new-renderer");  // the same number, elsewhere
  Reply(1, true, {{"executionContextId", 4}});
  ASSERT_EQ(sent_.size(), 3u);
  ExpectEvaluationIn(2, "U4-new-renderer");
  Reply(2, true, kTwo);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_TRUE(answers_[0].first);
}

// The three commands are an evaluation, a creation and the repeated evaluation. A failure of the
// repeat goes to the caller as one false answer, which keeps a context that keeps failing from
// causing an endless loop.
TEST_F(IsolatedWorldTest, ASecondErrorEndsTheEvaluationAfterThreeCommands) {
  AnnounceWorld(kMainFrame, 4, "U4");
  Evaluate(kMainFrame);
  Reply(0, false);
  // No new announcement comes this time, so the number 4 still leads to U4, and the repeat is sent
  // there.
  Reply(1, true, {{"executionContextId", 4}});
  Reply(2, false);
  EXPECT_EQ(sent_.size(), 3u);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_FALSE(answers_[0].first);
  // The next evaluation starts afresh.
  Evaluate(kMainFrame);
  // The fourth command is an evaluation and not a creation: the second error leaves U4 known.
  ASSERT_EQ(sent_.size(), 4u);
  ExpectEvaluationIn(3, "U4");
}

TEST_F(IsolatedWorldTest, FailedOrUnannouncedCreationEndsWithoutEvaluating) {
  struct Case {
    const char* name;
    bool ok;
    Json result;
  };
  const Case cases[] = {
      {"refused", false, Json::object()},
      {"a context never announced", true, {{"executionContextId", 9}}},
      {"no context", true, Json::object()},
  };
  // One world serves all the cases. None of them teaches it a context for the child frame, so each
  // evaluation begins with a creation again, and clearing sent_ makes that creation number 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    answers_.clear();
    Evaluate(kChildFrame);
    Reply(0, c.ok, c.result);
    // Still one command: neither an evaluation without a known context nor a second creation is
    // sent, and the caller hears of the failure once.
    EXPECT_EQ(sent_.size(), 1u);
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_FALSE(answers_[0].first);
  }
}

// What the session announces, and whether an evaluation in the main frame
// then still finds the world's context U4 there without asking for it.
TEST_F(IsolatedWorldTest, ContextEventsDecideWhichContextIsKnown) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Json>> events;
    bool stillKnown;
  };
  // The two destroyed cases share the number 4 and differ in the unique id, so the id decides. A
  // created context replaces the known one only if both world name and frame match, which none of
  // the last three does.
  const Case cases[] = {
      {"nothing more", {}, true},
      {"all contexts cleared", {{"Runtime.executionContextsCleared", Json::object()}}, false},
      {"this context destroyed", {{"Runtime.executionContextDestroyed", Destroyed(4, "U4")}}, false},
      {"another context destroyed", {{"Runtime.executionContextDestroyed", Destroyed(4, "U4-elsewhere")}}, true},
      {"the page's own world made", {{"Runtime.executionContextCreated", Created("", kMainFrame, 8, "U8")}}, true},
      {"another world made", {{"Runtime.executionContextCreated", Created("other", kMainFrame, 8, "U8")}}, true},
      {"this world made in a child", {{"Runtime.executionContextCreated", Created(kWorld, kChildFrame, 8, "U8")}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    // Drops the contexts left by the case before, so each case starts with U4 as the only one
    // known.
    Announce("Runtime.executionContextsCleared", Json::object());
    AnnounceWorld(kMainFrame, 4, "U4");
    for (const auto& [method, params] : c.events) Announce(method, params);
    Evaluate(kMainFrame);
    ASSERT_EQ(sent_.size(), 1u);
    // One command is sent either way; which one it is tells whether U4 was still known.
    if (c.stillKnown) {
      ExpectEvaluationIn(0, "U4");
    } else {
      ExpectCreation(0, kMainFrame);
    }
  }
}

}  // namespace
}  // namespace chromium
