// Tells the player when the saved game could not be read or is not being written. The notice brings its own
// root and outlives scene changes, because a problem is usually found while the first scenes hurry past.
#include "core/prelude.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/scene/run.h"
#include "engine/storage/storage.h"
#include "engine/text/markup.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

struct NoticeTerms {
  std::string_view explanation;
  std::string_view details;  // names the path
};

NoticeTerms TermsOf(StorageProblem::Kind kind) {
  switch (kind) {
    case StorageProblem::Kind::SetAside:
      return {"save_problem_set_aside", "save_problem_kept_as"};
    case StorageProblem::Kind::InUse:
      return {"save_problem_in_use", "save_problem_folder"};
    default:
      return {"save_problem_not_writable", "save_problem_cannot_write"};
  }
}

}  // namespace

USES_ASSETS("term", "save_problem_{set_aside,in_use,not_writable,kept_as,folder,cannot_write}");

class SaveProblemNotice : public Component {
 public:
  static void Describe(Schema<SaveProblemNotice>& s) {
    s.Fields(FIELD(explanation).Required(), FIELD(details).Required());
    s.Operations(OP(Close));
  }

  void Show(const StorageProblem& problem) {
    object->KeepAcrossScenes();
    const NoticeTerms terms = TermsOf(problem.kind);
    explanation->SetTerm(terms.explanation);
    // The path is the machine's, and the cause's words the system's, in English: those stay in the log.
    details->SetTerm(terms.details, {{"path", EscapeMarkup(problem.path)}});
  }

  void Close() { object->Destroy(); }

 private:
  Ref<Label> explanation;
  Ref<Label> details;
};

REGISTER_COMPONENT(SaveProblemNotice);

ON_PHASE(Timers) {
  if (Scenes::Current().empty()) return;
  if (const std::optional<StorageProblem> problem = Storage::TakeProblem()) {
    Instantiate(Template::Named("app/save_problem_notice"))
        ->GetComponent<SaveProblemNotice>()
        ->Show(*problem);
  }
}

}  // namespace korvane
