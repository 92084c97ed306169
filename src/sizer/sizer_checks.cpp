// Checks after scaling: every control inside its parent, every text still
// fitting its stretched font; and the one report a pass gives of a failure.
#include "platform/services/dialogs.h"
#include "sizer/sizer.h"
#include "sizer/sizer_p.h"

namespace {

// What DrawText measures of a text: at most this many characters.
constexpr size_t kMeasuredChars = 255;

// The first n characters of UTF-8 text.
std::string FirstChars(const std::string& text, size_t n) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars++ == n) return text.substr(0, i);
  }
  return text;
}

}  // namespace

ESizerAssertionFailure::ESizerAssertionFailure(const TControl* control, const std::string& reason)
    : EAbort(std::string()), ControlName(control->Name()), Reason(reason) {
  std::string text = "TSIZER ASSERTION FAILURE: \n\nControl Name: " + control->Name();
  text += "\nClass Name: " + control->ClassName();
  if (control->Owner() && !OwnedByForm(control)) text += "\nOwner.: " + control->Owner()->Name();
  text += "\nReason: " + reason;
  SetMessage(text);
}

void TSizer::ReportFailure(TControl* control, const std::string& reason, bool restore) {
  // Only the first failure between two state changes is reported.
  if (sizingState_ == ssFailed) return;
  bool allowRestore = true;
  ESizerAssertionFailure failure(control, reason);
  if (showAssertionFailures_) ShowMessage(failure.Message());
  if (OnAssertionFailure) OnAssertionFailure(this, &failure, allowRestore);
  if (allowRestore && restore) RestoreLayout();
  ChangeState(ssFailed);
}

void TSizer::RunChecks() {
  // Not after a pass that restored the layout.
  if (sizingState_ != ssSized) return;
  if (auto* window = OwnerWindow()) {
    CheckFontFit(window);
    const int count = window->ControlCount();
    for (int i = 0; i < count && i < window->ControlCount(); ++i) CheckBounds(window->Controls(i));
  }
  ChangeState(ssChecked);
}

void TSizer::CheckBounds(TControl* control) {
  TWinControl* parent = control->Parent();
  if (!parent || IsIgnored(control)) return;
  if (control->Showing()) {
    const bool edgesChecked = control->Align() == alNone && OwnedByForm(control);
    const TAlign parentAlign = parent->Align();
    if (edgesChecked && control->Left() <= 0)
      ReportFailure(control, "\"Left\" <= Parent boundries and Align = alNone.", true);
    if (edgesChecked && control->Top() <= 0)
      ReportFailure(control, "\"Top\" <= Parent boundries and Align = alNone.", true);
    // A parent docked to an edge is stretched by its own parent, not by us.
    if (edgesChecked && control->Top() + control->Height() > parent->Height() &&
        parentAlign != alTop && parentAlign != alBottom && parentAlign != alClient)
      ReportFailure(control, "\"Height\" >= Parent boundries and Align = alNone.", true);
    if (edgesChecked && control->Left() + control->Width() > parent->Width() &&
        parentAlign != alLeft && parentAlign != alRight && parentAlign != alClient)
      ReportFailure(control, "\"Width\" >= Parent boundries and Align = alNone.", true);
  }
  if (sizingState_ == ssFailed) return;
  if (auto* window = ClassCast<TWinControl>(control)) {
    const int count = window->ControlCount();
    for (int i = 0; i < count && i < window->ControlCount(); ++i) CheckBounds(window->Controls(i));
  }
}

void TSizer::CheckFontFit(TControl* control) {
  // A top-level window is never measured, nor anything on it.
  if (!control->Parent()) return;
  if (control->Owner() && IsIgnored(control->Owner())) return;
  const TRect client = control->ClientRect();
  if (client.Left == 0 && client.Top == 0 && client.Right == 0 && client.Bottom == 0) return;

  const TPropInfo* wordWrap = GetPropInfo(control, "wordwrap");
  const bool wrap = wordWrap && GetOrdProp(control, wordWrap) != 0;
  std::string text = control->GetText();
  if (text.empty()) text = "X";
  text = FirstChars(text, kMeasuredChars);

  TBitmap offscreen;
  TCanvas* canvas = offscreen.Canvas();
  canvas->SetFont(control->Font());
  TRect measured = client;
  const int height =
      DrawText(canvas, text, -1, &measured, DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  if (height > 1) {
    const char* reason = "Unable to properly display control using new font size.";
    if (control->Font()->Size() > measured.Bottom) ReportFailure(control, reason, true);
    if (!wrap && control->Width() < measured.Right) ReportFailure(control, reason, true);
  }

  if (sizingState_ == ssFailed) return;
  if (auto* window = ClassCast<TWinControl>(control)) {
    const int count = window->ControlCount();
    for (int i = 0; i < count && i < window->ControlCount(); ++i) CheckFontFit(window->Controls(i));
  }
}
