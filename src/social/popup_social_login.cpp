// The test social network's login sheet. It signs in, or makes the account, over the game's connection,
// and hands the user who signed in to whoever asked for the login; closing it fails that login.
#include "app/popups/popup_manager.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "online/protocol/social_messages.h"
#include "online/session/online_action.h"

namespace korvane {
namespace {

constexpr char kClosed[] = "The player closed the social login";

// The term that explains a refusal, by the answer's status.
// The sheet's own words for a refusal's status, or none.
std::string_view RefusalOfSignIn(int status) {
  return status == SCSocialSignIn::WRONG_NAME_OR_PASSWORD ? "social_login_wrong" : "";
}

std::string_view RefusalOfSignUp(int status) {
  switch (status) {
    case SCSocialSignUp::NAME_TAKEN:
      return "social_login_name_taken";
    case SCSocialSignUp::NAME_NOT_ALLOWED:
      return "social_login_name_not_allowed";
    case SCSocialSignUp::PASSWORD_TOO_SHORT:
      return "social_login_password_short";
    default:
      return "";
  }
}

std::string TextOf(const Value& record, std::string_view key) {
  const Value* value = record.IsMap() ? record.Find(key) : nullptr;
  return value && value->IsText() ? value->AsText() : "";
}

}  // namespace

USES_ASSETS("term", "social_login_wrong", "social_login_failed", "social_login_name_taken",
            "social_login_name_not_allowed", "social_login_password_short", "social_login_waiting",
            "msg_pvp_connect_to_server", "msg_server_not_answering");

class PopupSocialLogin : public Component, public OpensWith<services::TestSocialNetwork::OnUser> {
 public:
  static void Describe(Schema<PopupSocialLogin>& s) {
    s.Base<Component>().Fields(FIELD(inputName).Required(), FIELD(inputPassword).Required(),
                               FIELD(lError).Required(), FIELD(buttonSignIn).Required(),
                               FIELD(buttonSignUp).Required());
    s.Operations(OP(ButtonSignIn), OP(ButtonSignUp), OP(ButtonClose));
  }

  void OpenWith(const services::TestSocialNetwork::OnUser& onUser) override {
    // A login that was still waiting gave up when this one came.
    Answer(kClosed, {});
    pending = onUser;
    inputPassword->Clear();
    lError->SetForeignText("");
    SetWaiting(false);
  }

  void OnDisabled() override { Answer(kClosed, {}); }

  void ButtonSignIn() { Send(false); }
  void ButtonSignUp() { Send(true); }

  void ButtonClose() {
    SoundManager::PlayClickButton();
    PopupManager::HideSocialLoginPopup();
  }

 private:
  void Send(bool makeAccount) {
    SoundManager::PlayClickButton();
    if (isWaiting) return;
    const std::string name = inputName->Text();
    const std::string password = inputPassword->Text();
    const ActionStart start =
        makeAccount
            ? Online::Act(
                  this, CSSocialSignUp{.name = name, .password = password},
                  {.answered =
                       [this](const SCSocialSignUp& answer) { OnSignedIn(answer.socialToken, answer.user); },
                   .failed =
                       [this](const ActionFailure& failure) {
                         OnFailed(failure, RefusalOfSignUp(failure.status));
                       }})
            : Online::Act(
                  this, CSSocialSignIn{.name = name, .password = password},
                  {.answered =
                       [this](const SCSocialSignIn& answer) { OnSignedIn(answer.socialToken, answer.user); },
                   .failed =
                       [this](const ActionFailure& failure) {
                         OnFailed(failure, RefusalOfSignIn(failure.status));
                       }});
    if (start == ActionStart::Offline) return;
    inputName->Unfocus();
    inputPassword->Unfocus();
    SetWaiting(true);
  }

  // An answer to a sheet that has since been closed or opened again is no longer awaited.
  void OnSignedIn(const std::string& token, const Value& user) {
    if (!isWaiting) return;
    SetWaiting(false);
    const services::SocialUser signedIn{
        .id = TextOf(user, "id"), .name = TextOf(user, "name"), .token = token};
    if (signedIn.id.empty() || token.empty()) return lError->SetTerm("social_login_failed");
    inputPassword->Clear();
    Answer("", signedIn);
    PopupManager::HideSocialLoginPopup();
  }

  void OnFailed(const ActionFailure& failure, std::string_view refusal) {
    if (failure.kind != ActionFailure::Kind::Offline && !isWaiting) return;
    SetWaiting(false);
    switch (failure.kind) {
      case ActionFailure::Kind::Offline:
        return lError->SetTerm("msg_pvp_connect_to_server");
      case ActionFailure::Kind::TimedOut:
        return lError->SetTerm("msg_server_not_answering");
      case ActionFailure::Kind::Refused:
        // A refusal that the sheet has no words of its own for says why in the server's, as a wait for wrong
        // passwords: the shared failure read as a network that does not answer, and its player tried again.
        if (!refusal.empty()) return lError->SetTerm(refusal);
        if (failure.HasWords()) return lError->SetForeignText(failure.message);
        return lError->SetTerm("social_login_failed");
    }
  }

  void SetWaiting(bool waiting) {
    isWaiting = waiting;
    if (waiting) lError->SetTerm("social_login_waiting");
    buttonSignIn->SetActive(!waiting);
    buttonSignUp->SetActive(!waiting);
  }

  void Answer(const std::string& error, const services::SocialUser& user) {
    if (const services::TestSocialNetwork::OnUser onUser = std::exchange(pending, nullptr))
      onUser(error, user);
  }

  Ref<TextInput> inputName;
  Ref<TextInput> inputPassword;
  Ref<Label> lError;
  Ref<Object> buttonSignIn;
  Ref<Object> buttonSignUp;
  services::TestSocialNetwork::OnUser pending;
  bool isWaiting = false;
};
REGISTER_COMPONENT(PopupSocialLogin);

}  // namespace korvane
