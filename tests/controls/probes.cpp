/*
 * Gives the probe controls Qt peers and class records: a panel peer that fills its background, an
 * edit peer that keeps its text in step with the model both ways, and a button peer whose clicks
 * reach the control. TProbeHook records each message its owner form receives once loaded.
 * RegisterProbeClasses registers the control classes first, then the probe classes and their peers
 * once per process.
 */
#include "controls/probes.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/controls/controls_p.h"
#include "platform/qt/qt_controls.h"

namespace {

class ProbePanelPeer : public TQtControlPeer {
 public:
  using TQtControlPeer::TQtControlPeer;

 protected:
  QWidget* MakeWidget(QWidget* parent) override {
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    return w;
  }
};

class ProbeEditPeer : public TQtControlPeer {
 public:
  using TQtControlPeer::TQtControlPeer;
  void Sync() override {
    auto* e = WidgetAs<QLineEdit>();
    const std::string text = Control()->GetText();
    // Setting only when the text differs leaves the cursor and selection of an unchanged edit
    // alone.
    if (e->text().toStdString() != text) e->setText(QString::fromStdString(text));
  }

 protected:
  QWidget* MakeWidget(QWidget* parent) override {
    auto* e = new QLineEdit(parent);
    TControl* control = Control();
    // textEdited fires for user edits, not for setText from Sync, so storing the text does not
    // loop back into Sync.
    QObject::connect(e, &QLineEdit::textEdited, [control](const QString& s) {
      DispatchEvent([&] { TControlPrivate::StoreText(control, s.toStdString()); });
    });
    return e;
  }
};

class ProbeButtonPeer : public TQtControlPeer {
 public:
  using TQtControlPeer::TQtControlPeer;
  void Sync() override {
    WidgetAs<QPushButton>()->setText(QString::fromStdString(Control()->GetText()));
  }

 protected:
  QWidget* MakeWidget(QWidget* parent) override {
    auto* b = new QPushButton(parent);
    // Kept off so Qt does not make the button a dialog default; the model's DialogKey decides what
    // Return does.
    b->setAutoDefault(false);
    TControl* control = Control();
    QObject::connect(b, &QPushButton::clicked,
                     [control] { DispatchEvent([control] { control->Click(); }); });
    return b;
  }
};

}  // namespace

TClass TProbePanel::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TProbePanel>("TProbePanel", TWinControl::StaticClass()).Creatable().Build();
  return &info;
}

TClass TProbeEdit::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TProbeEdit>("TProbeEdit", TWinControl::StaticClass()).Creatable().Build();
  return &info;
}

TClass TProbeButton::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TProbeButton>("TProbeButton", TWinControl::StaticClass()).Creatable().Build();
  return &info;
}

TClass TProbeHook::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TProbeHook>("TProbeHook", TComponent::StaticClass()).Creatable().Build();
  return &info;
}

void TProbeHook::Loaded() {
  TComponent::Loaded();
  auto* form = dynamic_cast<TCustomForm*>(Owner());
  if (!form) return;
  // The form's window must exist before its WindowProc can be hooked.
  form->HandleNeeded();
  hook_.Install(form, [this, form](TMessage& m) {
    Messages.push_back({m.Msg, m.WParam, m.LParam, form->Showing()});
    // A MinTrack.X of 0 means no tracking sizes were set, and MINMAXINFO is left as passed.
    if (m.Msg == WM_GETMINMAXINFO && MinTrack.X > 0) {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(m.LParam);
      mmi->ptMinTrackSize = MinTrack;
      mmi->ptMaxTrackSize = MaxTrack;
    }
    // Each message is passed on after recording, so the form still handles it.
    hook_.CallPrevious(m);
  });
}

int TProbeHook::Count(unsigned msg) const {
  return static_cast<int>(std::count_if(Messages.begin(), Messages.end(),
                                        [msg](const Seen& s) { return s.Msg == msg; }));
}

void RegisterProbeClasses() {
  RegisterControlClasses();
  // The function-local static runs these registrations once, however often tests call this.
  static const bool done = [] {
    RegisterClass(TProbePanel::StaticClass());
    RegisterClass(TProbeEdit::StaticClass());
    RegisterClass(TProbeButton::StaticClass());
    RegisterClass(TProbeHook::StaticClass());
    RegisterQtPeer<ProbePanelPeer, TProbePanel>();
    RegisterQtPeer<ProbeEditPeer, TProbeEdit>();
    RegisterQtPeer<ProbeButtonPeer, TProbeButton>();
    return true;
  }();
  (void)done;
}
