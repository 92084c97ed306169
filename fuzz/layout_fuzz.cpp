// Any bytes as a window layout. The read either builds the form or fails with
// an error that names its line; a form that was read is written back, and that
// text reads again and writes the same text.
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "fuzz_app.h"
#include "platform/controls/forms.h"
#include "platform/core/streaming.h"

namespace {

// A form that takes the class name of the layout's root object and publishes
// a do-nothing handler, of the type its event needs, for every handler the
// text names, so that the reader gets past the bindings of real layouts.
class TFuzzForm : public TForm {
 public:
  explicit TFuzzForm(const std::string& text) : TForm(nullptr) {
    static const std::regex header(R"(^\s*object\s+(?:\w+\s*:\s*)?(\w+))", std::regex::icase);
    std::smatch m;
    info_.ClassName = std::regex_search(text, m, header) ? m[1].str() : "TForm";
    info_.Parent = TForm::StaticClass();
    static const std::regex binding(R"((On\w+)\s*=\s*(\w+))", std::regex::icase);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), binding);
         it != std::sregex_iterator(); ++it)
      PublishFor((*it)[1].str(), (*it)[2].str());
  }
  TClass ClassType() const override { return &info_; }

 private:
  void PublishFor(const std::string& event, const std::string& handler) {
    if (MethodAddress(handler)) return;
    if (SameText(event, "OnCloseQuery"))
      PublishMethod(handler, TCloseQueryEvent([](TObject*, bool&) {}));
    else if (SameText(event, "OnClose"))
      PublishMethod(handler, TCloseEvent([](TObject*, TCloseAction&) {}));
    else if (SameText(event, "OnMouseWheelDown") || SameText(event, "OnMouseWheelUp"))
      PublishMethod(handler, TMouseWheelUpDownEvent([](TObject*, TShiftState, TPoint, bool&) {}));
    else if (SameText(event, "OnKeyPress"))
      PublishMethod(handler, TKeyPressEvent([](TObject*, char&) {}));
    else if (SameText(event, "OnKeyDown") || SameText(event, "OnKeyUp"))
      PublishMethod(handler, TKeyEvent([](TObject*, unsigned short&, TShiftState) {}));
    else if (SameText(event, "OnMouseDown") || SameText(event, "OnMouseUp"))
      PublishMethod(handler, TMouseEvent([](TObject*, TMouseButton, TShiftState, int, int) {}));
    else if (SameText(event, "OnMouseMove"))
      PublishMethod(handler, TMouseMoveEvent([](TObject*, TShiftState, int, int) {}));
    else
      PublishMethod(handler, TNotifyEvent([](TObject*) {}));
  }
  TClassInfo info_;
};

[[noreturn]] void Finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "FINDING: %s\n%s\n", what, detail.c_str());
  std::abort();
}

struct FormDeleter {
  void operator()(TCustomForm* f) const { f->Free(); }
};
using FormPtr = std::unique_ptr<TFuzzForm, FormDeleter>;

// Reads text into a fresh form; an error must name its line.
FormPtr Read(const std::string& text) {
  FormPtr form(new TFuzzForm(text));
  try {
    ReadComponentText(form.get(), text);
  } catch (const EReadError& e) {
    if (e.Message().rfind("Line ", 0) != 0) Finding("a read error without its line", e.Message());
    if (form->ComponentCount() != 0) Finding("a failed read left components behind", e.Message());
    return nullptr;
  }
  return form;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzapp::Start(argc, argv);
  EnsureApplication();
  RegisterControlClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FormPtr form = Read(text);
  if (!form) return 0;
  const std::string written = WriteComponentText(form.get());
  form.reset();
  FormPtr again = Read(written);
  if (!again) Finding("the written text does not read again", written);
  const std::string rewritten = WriteComponentText(again.get());
  if (rewritten != written)
    Finding("the text written twice differs", written + "\n---\n" + rewritten);
  again.reset();
  fuzzapp::Settle();
  return 0;
}
