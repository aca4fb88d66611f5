// The social link against a network that the test plays: the ids of the related apps, the friends upload,
// the binding step and the reward of a link-out, which waits for the game to come back.
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "online/cache_pvp.h"
#include "online/session/fb_user.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "services/social.h"
#include "social/social_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

// Plays the network: logins, queries and shares are answered through services::Later and never
// inside the call, so a test has to step the run before it looks at the outcome. What it answers
// is set by the test beforehand, in answers and shareAnswer.
class ScriptedSocial final : public services::Social {
 public:
  // The user is in place before the callback is even queued, so code that runs on the finished
  // login already finds it through User().
  void LogIn(const std::vector<std::string>&, services::OnFinished onFinished) override {
    user = services::SocialUser{.id = "123456789012345", .name = "Ana", .token = "t0ken"};
    services::Later([onFinished] { onFinished(""); });
  }
  void LogOut() override { user.reset(); }
  std::optional<services::SocialUser> User() const override { return user; }
  void Query(const std::string& path,
             std::function<void(const std::string&, const engine::Value&)> onAnswer) override {
    queries.push_back(path);
    // The key ends before the first '?' or '/' after the leading slash, which is why the search
    // starts at 1: "/me?fields=name" looks up "/me". A path with neither is used whole. An absent
    // key yields an empty text, which does not parse, and so the query is refused. The lookup
    // happens now, so a later change to answers does not touch a query already made.
    const std::optional<engine::Value> answer =
        ParseJson(answers[path.substr(0, path.find_first_of("?/", 1))]);
    services::Later([onAnswer, answer] { answer ? onAnswer("", *answer) : onAnswer("refused", {}); });
  }
  void Share(const std::string&, OnShared onShared) override {
    // The answer is copied when the share is asked for, so shareAnswer must be set before the call
    // that shares.
    services::Later([onShared, answer = shareAnswer] { onShared(answer.first, answer.second); });
  }
  void LogEvent(const std::string&, const engine::Value&) override {}
  std::string PictureEndpoint() const override { return ""; }
  void SignInToGameService(services::OnFinished onFinished) override { onFinished("none"); }
  std::optional<services::SocialUser> GameServiceUser() const override { return std::nullopt; }

  std::optional<services::SocialUser> user;
  // By the path up to its query; a path without an answer fails.
  std::map<std::string, std::string> answers;
  std::vector<std::string> queries;
  // The error, then the post's id.
  std::pair<std::string, std::string> shareAnswer;
};

// The base class has begun the run before this constructor installs the scripted network, and each
// test then starts in the Lounge scene with a player code, no bound user and a record of the
// requests sent.
class SocialLinkTest : public support::EngineTest {
 protected:
  SocialLinkTest() : social(services::Social::Install<ScriptedSocial>()) {
    LoadScene("Lounge");
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request); };
    CachePvp::SetCode("100001");
    Online::Edit().account.facebookUser = nullptr;
    manager = SocialManager::Instance();
  }

  ~SocialLinkTest() override {
    // The tests' observers hold references to locals of the test body, which are gone by now, so
    // none may hear what the end of the run logs.
    Log::SetObserver(nullptr);
    // The run would otherwise end in the base class's destructor, after sent is destroyed, and a
    // request made during that end would be written by the onRequest handler into a dead vector.
    run.reset();
  }

  // Names the requests in the order they were sent, counted from the start of the test, since
  // nothing empties sent in between.
  std::vector<std::string> SentEvents() const {
    std::vector<std::string> events;
    for (const CSMessage& request : sent)
      events.push_back(request.event);
    return events;
  }

  ScriptedSocial& social;
  Ref<SocialManager> manager;
  std::vector<CSMessage> sent;
};

// The stored ids are a pair split by a comma, the one for "korvane" first and the one for
// "korvane-vip" second, whatever order the answer has: 9 then 7 becomes "7,9". Entries of another
// app, or without an app, leave their side empty. The last case also shows that a new login
// replaces the pair kept from the one before.
TEST_F(SocialLinkTest, LoginKeepsTheIdsOfTheRelatedAppsAndAnnouncesItself) {
  const struct {
    std::string answer;
    std::string ids;
  } cases[] = {
      {R"({"data":[]})", ","},
      {R"({"data":[{"app":{"id":"korvane-vip"},"id":"9"},{"app":{"id":"korvane"},"id":"7"}]})", "7,9"},
      {R"({"data":[{"app":{"id":"elsewhere"},"id":"5"},{"id":"6"}]})", ","},
  };
  for (const auto& each : cases) {
    social.answers["/me"] = each.answer;
    int successes = 0;
    manager->OnFacebookLoginSuccessed.Add(manager, [&] { ++successes; });
    manager->FBLogIn();
    // The login and the query for the ids are answered one after the other, each of them later, so
    // the steps must cover both.
    Step(3);
    // The handler refers to this round's counter, so it has to go before the round ends; left in
    // place, the next login would call it too.
    manager->OnFacebookLoginSuccessed.Clear();
    EXPECT_EQ(Online().account.idsFacebook, each.ids) << each.answer;
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(SocialManager::FBGetUserID(), "123456789012345");
    EXPECT_EQ(SocialManager::FBGetUserToken(), "t0ken");
  }
}

// No answer is scripted for "/me", so the login succeeds and only the query after it is refused.
// The user's id stays readable, as it comes from the login.
TEST_F(SocialLinkTest, AFailedIdsQueryRaisesNeitherEvent) {
  int raised = 0;
  manager->OnFacebookLoginSuccessed.Add(manager, [&] { ++raised; });
  manager->OnFacebookLoginFail.Add(manager, [&] { ++raised; });
  manager->FBLogIn();
  Step(3);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(SocialManager::FBGetUserID(), "123456789012345");
}

// The debug log tells which account the game was linked to, by whichever way the id was stored.
TEST_F(SocialLinkTest, AStoredUserIdIsWrittenToTheDebugLog) {
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level, std::string_view line) {
    // Other lines may be logged meanwhile, so only those with the id are kept. They are copied
    // into strings because the view need not outlast the call.
    if (line.find("42") != line.npos) lines.emplace_back(line);
  });
  SocialManager::FBSetUserID("42");
  Log::SetObserver(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"Social user id 42"});
  EXPECT_EQ(SocialManager::FBGetUserID(), "42");
}

// An empty list of friends must send no request at all. The second answer has its ids in falling
// order, 30 before 20, so sorting them would show. They travel as one text holding a JSON array,
// not as a list value.
TEST_F(SocialLinkTest, OnlyFriendsWhoPlayAreUploadedInTheirOrder) {
  // Online, where the requests go.
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  social.user = services::SocialUser{.id = "1", .token = "t"};
  social.answers["/me"] = R"({"id":"1","friends":{"data":[]}})";
  manager->SetFriendsFacebookToServer();
  Step(2);
  EXPECT_TRUE(sent.empty());
  social.answers["/me"] = R"({"id":"1","friends":{"data":[{"id":"30","name":"B"},{"id":"20","name":"C"}],
                             "paging":{"cursors":{"before":"a","after":"b"}},"summary":{"total_count":2}}})";
  manager->SetFriendsFacebookToServer();
  Step(2);
  // Stops the test here if nothing was sent, since the next line indexes the first request. As
  // sent was not emptied, it also confirms that the first upload added nothing.
  ASSERT_EQ(SentEvents(), std::vector<std::string>{"facebook_friends"});
  EXPECT_EQ(sent[0].fields["facebookIds"], Value(R"(["30","20"])"));
}

TEST_F(SocialLinkTest, TheBindingStepAsksNothingWhenTheUserQueryFails) {
  // Online, where the requests go.
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  social.user = services::SocialUser{.id = "1", .token = "t"};
  const auto kept = std::make_shared<FBUser>();
  kept->name = "Kept";
  Online::Edit().account.facebookUser = kept;
  SocialManager::BindToServer();
  Step(2);
  // Compares the pointers, so the very same user object must still be there, not just one with an
  // equal name.
  EXPECT_EQ(Online().account.facebookUser, kept);
  EXPECT_TRUE(sent.empty());

  // The ids are in the form that the login stores, here with the second side empty. They are sent
  // unchanged as facebookId, while the answer to the query replaces the bound user.
  Online::Edit().account.idsFacebook = "1,";
  social.answers["/me"] = R"({"id":"1","name":"Ana","picture":{"data":{"url":"","width":135,"height":135}}})";
  SocialManager::BindToServer();
  Step(2);
  ASSERT_TRUE(Online().account.facebookUser);
  EXPECT_EQ(Online().account.facebookUser->name, "Ana");
  ASSERT_EQ(SentEvents(), std::vector<std::string>{"validate_facebook_id"});
  EXPECT_EQ(sent[0].fields["facebookId"], Value("1,"));
}

// The debug log tells each user query that the network answered, and each friends query that it refused.
TEST_F(SocialLinkTest, TheQueriesOfTheBindingAndTheUploadAreToldToTheDebugLog) {
  social.user = services::SocialUser{.id = "1", .token = "t"};
  const struct {
    void (*query)();
    const char* answer;
    const char* line;
  } cases[] = {
      {SocialManager::BindToServer, R"({"id":"1","name":"Ana"})",
       "API query /me?fields=name,picture.width(135).height(135).type(normal)"},
      {[] { SocialManager::Instance()->SetFriendsFacebookToServer(); }, nullptr,
       "Error SetFriendsFacebookToServer() : refused"},
  };
  for (const auto& [query, answer, line] : cases) {
    // Both queries look up "/me", so the first case's answer would otherwise serve the second,
    // which needs a refusal.
    social.answers.clear();
    if (answer) social.answers["/me"] = answer;
    int told = 0;
    Log::SetObserver([&, line](Log::Level level, std::string_view written) {
      // Adds one for a line that matches whole and is at the Debug level; the same words at
      // another level do not count.
      told += level == Log::Level::Debug && written == line;
    });
    query();
    Step(2);
    Log::SetObserver(nullptr);
    EXPECT_EQ(told, 1) << line;
  }
}

// The click alone pays nothing, nor does the time spent away: the reward comes with
// OnApplicationPause(false), inside the call. That return uses up the claim, so leaving and coming
// back again adds nothing.
TEST_F(SocialLinkTest, ALinkOutPaysOnTheFirstReturnToTheGameOnly) {
  int rewards = 0;
  manager->OnFollowInstagramReward.Add(manager, [&] { ++rewards; });
  manager->InstagramOnClickBtnFollow();
  Step();
  manager->OnApplicationPause(true);
  StepSeconds(2);
  EXPECT_EQ(rewards, 0);
  manager->OnApplicationPause(false);
  EXPECT_EQ(rewards, 1);
  manager->OnApplicationPause(true);
  manager->OnApplicationPause(false);
  EXPECT_EQ(rewards, 1);
}

// The error alone decides: a post without an id still pays, while "failed" pays nothing even
// though it comes with "post_18".
TEST_F(SocialLinkTest, ASharePaysWhenItWasPostedWithOrWithoutAnIdButNotWhenCancelled) {
  const struct {
    std::string error;
    std::string postId;
    int rewards;
  } cases[] = {{"", "", 1}, {"", "post_17", 1}, {"cancelled", "", 0}, {"failed", "post_18", 0}};
  for (const auto& each : cases) {
    int rewards = 0;
    manager->OnFacebookShareSuccessed.Add(manager, [&] { ++rewards; });
    social.shareAnswer = {each.error, each.postId};
    manager->FBShare();
    Step(2);
    manager->OnFacebookShareSuccessed.Clear();
    EXPECT_EQ(rewards, each.rewards) << each.error << " " << each.postId;
  }
}

// A link that the server refuses says why in its words and links nothing: the game fell silent, and its
// player was left to think the account linked.
TEST_F(SocialLinkTest, ARefusedLinkSaysWhyInTheServersWordsAndLinksNothing) {
  const struct {
    std::string event;
    std::string answer;
    std::string shown;
  } cases[] = {
      {"facebook_connect", R"({"status": 1, "message": "This game has no pilot on the server yet."})",
       "This game has no pilot on the server yet."},
      {"facebook_connect", R"({"status": 2, "message": "This pilot is linked to another social account."})",
       "This pilot is linked to another social account."},
      {"app_center_connect", R"({"status": 1, "message": "That account is linked to another pilot."})",
       "That account is linked to another pilot."},
  };
  for (const auto& each : cases) {
    // Hands the answer to the game as if it had come from the server, so no link has to be asked
    // for first.
    NetManager::Receive(each.event, ParseJson(each.answer).value());
    StepSeconds(0.3f);
    // ToastLook gives the toast's sprite, so a text that is not empty means that a toast with
    // exactly these words is showing.
    EXPECT_NE(support::ToastLook(each.shown), "") << support::ToastsOnScreen();
    EXPECT_EQ(CachePvp::FacebookId(), "") << each.answer;
    EXPECT_EQ(CachePvp::GamecenterId(), "") << each.answer;
    StepSeconds(5);
  }
}

// Opening the community panel is noted as the press of its button, as the home screen's buttons are.
TEST_F(SocialLinkTest, OpeningTheCommunityPanelNotesItsButton) {
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level, std::string_view line) {
    if (line.starts_with("Play log: button")) lines.emplace_back(line);
  });
  // The note has to be written while the panel is being put into the scene, as no frame is stepped
  // before the check. Comparing the whole list also rules out a second note.
  Spawn("extends: social/community", Scenes::FindByName("UI Root"));
  Log::SetObserver(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"Play log: button Social"});
}

}  // namespace
}  // namespace korvane
