#pragma once
// Message boxes and the default beep. Every box goes through ShowDialog, which
// runs the application's modal hooks around the active dialog service, so the
// program's bookkeeping of its active window is the same with the real boxes
// and with the scripted responder that tests install.

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// mtCustom is the plain box of ShowMessage: no icon, the application title as caption.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};

// A set of buttons, one bit per TMsgDlgBtn.
class TMsgDlgButtons {
 public:
  constexpr TMsgDlgButtons() = default;
  constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    for (TMsgDlgBtn b : buttons) mask_ |= Bit(b);
  }
  constexpr bool Contains(TMsgDlgBtn b) const { return (mask_ & Bit(b)) != 0; }
  constexpr bool Empty() const { return mask_ == 0; }
  constexpr unsigned Mask() const { return mask_; }
  constexpr TMsgDlgButtons& Include(TMsgDlgBtn b) {
    mask_ |= Bit(b);
    return *this;
  }
  constexpr TMsgDlgButtons& Exclude(TMsgDlgBtn b) {
    mask_ &= ~Bit(b);
    return *this;
  }
  // The members in declaration order (the order the buttons are laid out).
  std::vector<TMsgDlgBtn> List() const;
  constexpr bool operator==(TMsgDlgButtons o) const { return mask_ == o.mask_; }
  constexpr bool operator!=(TMsgDlgButtons o) const { return mask_ != o.mask_; }

 private:
  static constexpr unsigned Bit(TMsgDlgBtn b) { return 1u << static_cast<unsigned>(b); }
  unsigned mask_ = 0;
};

inline constexpr TMsgDlgButtons MsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
  return TMsgDlgButtons(buttons);
}
constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// Modal results.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
              mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

// One box as the services see it; the caption is already decided.
struct DialogRequest {
  TMsgDlgType Kind = mtCustom;
  std::string Caption;
  std::string Text;
  TMsgDlgButtons Buttons{mbOK};
  int HelpContext = 0;
};

class IDialogService {
 public:
  virtual ~IDialogService() = default;
  // Shows the box modally and returns the modal result of the button pressed.
  virtual int Show(const DialogRequest& request) = 0;
  virtual void Beep(unsigned type) = 0;
};

// Installs a service; nullptr restores the real one. Returns the previous
// override (nullptr if the real one was active) so that installs can nest.
IDialogService* SetDialogService(IDialogService* service);

// The caption a typed box gets: "Warning", "Error", "Information", "Confirm";
// the application title for mtCustom.
std::string DialogCaption(TMsgDlgType type);

// The one entry every box goes through: ModalBoxOpening, the service, ModalBoxClosed.
// With nobody there to answer (see SetDialogsUnattended) a box is written to
// standard error instead and answered mrCancel.
int ShowDialog(const DialogRequest& request);
// While the program ends on its own (the session ends, the display went away),
// boxes are not shown: there is nobody to answer them.
void SetDialogsUnattended(bool unattended);
bool DialogsUnattended();
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
void ShowMessage(const std::string& text);
void MessageBeep(unsigned type = 0);

// Test double: records every box and beep and answers from a script. Installs
// itself on construction and restores the previous service on destruction.
class TestDialogResponder : public IDialogService {
 public:
  TestDialogResponder();
  ~TestDialogResponder() override;
  TestDialogResponder(const TestDialogResponder&) = delete;
  TestDialogResponder& operator=(const TestDialogResponder&) = delete;

  // Scripted answers, used one per box in order; once they run out, the
  // default answer: mrOk, or mrYes for a confirmation, unless SetDefaultAnswer.
  void Answer(int result) { answers_.push_back(result); }
  void SetDefaultAnswer(int result) {
    defaultAnswer_ = result;
    hasDefault_ = true;
  }

  // Called while the box is "open", before it is answered.
  std::function<void(const DialogRequest&)> OnShow;

  const std::vector<DialogRequest>& Boxes() const { return boxes_; }
  const std::vector<unsigned>& Beeps() const { return beeps_; }
  void Clear();

  int Show(const DialogRequest& request) override;
  void Beep(unsigned type) override { beeps_.push_back(type); }

 private:
  IDialogService* previous_ = nullptr;
  std::deque<int> answers_;
  int defaultAnswer_ = mrOk;
  bool hasDefault_ = false;
  std::vector<DialogRequest> boxes_;
  std::vector<unsigned> beeps_;
};
