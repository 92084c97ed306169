/*
 * Sends every message box and beep to one dialog service: a test override if set, else the service
 * the platform installed, else a silent fallback. ShowDialog is the only path for boxes. It wraps
 * the service call in the application's modal hooks, or in unattended mode skips both and writes
 * to standard error. TestDialogResponder installs itself when constructed and puts back the
 * previous override when destroyed, so nested responders must be destroyed in reverse order of
 * creation.
 */
#include "platform/services/dialogs.h"

#include <cstdio>

#include "platform/core/translate.h"
#include "platform/services/apphooks.h"
#include "platform/services/services_p.h"

namespace {

IDialogService* g_dialogService = nullptr;
IDialogService* g_platformDialogService = nullptr;
bool g_unattended = false;

class NoDialogs : public IDialogService {
 public:
  int Show(const DialogRequest&) override { return mrNone; }
  void Beep(unsigned) override {}
};

// Fallback before any platform service exists: each box answers mrNone and beeps do nothing.
IDialogService& ActiveService() {
  static NoDialogs none;
  if (g_dialogService) return *g_dialogService;
  return g_platformDialogService ? *g_platformDialogService : none;
}

// Runs ModalBoxClosed even when the service throws (a test callback may).
class ModalScope {
 public:
  ModalScope() {
    if (GetAppHooks().ModalBoxOpening) GetAppHooks().ModalBoxOpening();
  }
  ~ModalScope() {
    if (GetAppHooks().ModalBoxClosed) GetAppHooks().ModalBoxClosed();
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace

void SetPlatformDialogService(IDialogService* service) {
  g_platformDialogService = service;
}

std::vector<TMsgDlgBtn> TMsgDlgButtons::List() const {
  std::vector<TMsgDlgBtn> result;
  // Walking the enum range yields declaration order whatever order buttons were added; {mbCancel,
  // mbYes} lists as mbYes, mbCancel.
  for (int b = mbYes; b <= mbHelp; ++b)
    if (Contains(static_cast<TMsgDlgBtn>(b))) result.push_back(static_cast<TMsgDlgBtn>(b));
  return result;
}

IDialogService* SetDialogService(IDialogService* service) {
  IDialogService* previous = g_dialogService;
  g_dialogService = service;
  return previous;
}

std::string DialogCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return Translate("MessageBox", "Warning");
    case mtError:
      return Translate("MessageBox", "Error");
    case mtInformation:
      return Translate("MessageBox", "Information");
    case mtConfirmation:
      return Translate("MessageBox", "Confirm");
    case mtCustom:
      break;
  }
  // mtCustom and any unlisted value get the application title, or an empty caption when no Title
  // hook is set.
  return GetAppHooks().Title ? GetAppHooks().Title() : std::string();
}

void SetDialogsUnattended(bool unattended) {
  g_unattended = unattended;
}

bool DialogsUnattended() {
  return g_unattended;
}

int ShowDialog(const DialogRequest& request) {
  // Neither modal hook runs here and no service is asked.
  if (g_unattended) {
    std::fprintf(stderr, "%s: %s\n", request.Caption.c_str(), request.Text.c_str());
    return mrCancel;
  }
  // Constructed before Show so ModalBoxOpening runs first; its destructor runs ModalBoxClosed even
  // if Show throws.
  ModalScope scope;
  return ActiveService().Show(request);
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  DialogRequest request;
  request.Kind = type;
  request.Caption = DialogCaption(type);
  request.Text = text;
  request.Buttons = buttons;
  request.HelpContext = helpContext;
  return ShowDialog(request);
}

void ShowMessage(const std::string& text) {
  MessageDlg(text, mtCustom, {mbOK}, 0);
}

void MessageBeep(unsigned type) {
  ActiveService().Beep(type);
}

TestDialogResponder::TestDialogResponder() : previous_(SetDialogService(this)) {}

TestDialogResponder::~TestDialogResponder() {
  SetDialogService(previous_);
}

void TestDialogResponder::Clear() {
  boxes_.clear();
  beeps_.clear();
  answers_.clear();
}

int TestDialogResponder::Show(const DialogRequest& request) {
  // Recorded before OnShow runs, so OnShow already finds this box in Boxes().
  boxes_.push_back(request);
  if (OnShow) OnShow(request);
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  if (hasDefault_) return defaultAnswer_;
  // Example: with no script and no SetDefaultAnswer, a confirmation gets mrYes and a warning gets
  // mrOk.
  return request.Kind == mtConfirmation ? mrYes : mrOk;
}
