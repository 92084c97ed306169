// What a component that extends a form relies on: insertions announced once
// the component is whole, message hooks that keep their chain, batches of
// bound changes that reach the screen once, and every message the platform
// sends passing through the hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/probes.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/streaming.h"
#include "platform/services/dialogs.h"
#include "support/fixtures.h"

namespace {

using PlainFormPtr = FormPtr<TForm>;

// A form that records what it is told about its components.
class TNoticeForm : public TForm {
  QV_DECLARE_CLASS(TNoticeForm)
  explicit TNoticeForm(TOwner owner) : TForm(owner) {}
  void Notification(TComponent* c, TOperation op) override {
    TForm::Notification(c, op);
    Seen.push_back(Describe(c, op));
  }
  static std::string Describe(TComponent* c, TOperation op) {
    return std::string(op == opInsert ? "+" : "-") + c->ClassName() +
           (dynamic_cast<TWinControl*>(c) ? " windowed" : "");
  }
  std::vector<std::string> Seen;
};

TClass TNoticeForm::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TNoticeForm>("TNoticeForm", TForm::StaticClass()).Build();
  return &info;
}

// A component on the form that asks to hear about its siblings.
class TListener : public TComponent {
  QV_DECLARE_CLASS(TListener)
  explicit TListener(TOwner owner) : TComponent(owner) { SetListenToOwner(true); }
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (c != this) Seen.push_back(TNoticeForm::Describe(c, op));
  }
  std::vector<std::string> Seen;
};

TClass TListener::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TListener>("TListener", TComponent::StaticClass()).Creatable().Build();
  return &info;
}

// Counts the events of each kind a widget receives.
class EventCounter : public QObject {
 public:
  explicit EventCounter(QWidget* w) : w_(w) { w->installEventFilter(this); }
  ~EventCounter() override {
    if (w_) w_->removeEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    ++counts_[e->type()];
    return false;
  }
  int Count(QEvent::Type type) const {
    auto it = counts_.find(type);
    return it == counts_.end() ? 0 : it->second;
  }
  void Clear() { counts_.clear(); }

 private:
  QPointer<QWidget> w_;
  std::map<QEvent::Type, int> counts_;
};

class ExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbeClasses();
    RegisterClass(TListener::StaticClass());
    EnsureApplication();
  }
  // A form with an aligned bar and a free panel, client area 300 x 200.
  PlainFormPtr MakeForm() {
    PlainFormPtr f(new TForm(nullptr));
    f->SetBounds(40, 30, 308, 231);
    bar = new TProbePanel(f.get());
    bar->SetBounds(0, 0, 10, 25);
    bar->SetAlign(alTop);
    bar->SetParent(f.get());
    panel = new TProbePanel(f.get());
    panel->SetBounds(10, 40, 100, 50);
    panel->SetParent(f.get());
    return f;
  }
  TProbePanel* bar = nullptr;
  TProbePanel* panel = nullptr;
  TestDialogResponder boxes;
};

// --------------------------------------------------------------- start-up

TEST_F(ExtensionTest, InitializeKeepsARunningQtApplicationAndKnowsEveryClass) {
  QCoreApplication* before = QCoreApplication::instance();
  Application->Initialize();
  EXPECT_EQ(QCoreApplication::instance(), before);
  for (const char* name : {"TForm", "TLabel", "TEdit", "TBitBtn", "TListBox", "TPanel", "TImage",
                           "TBevel", "TStatusBar", "TToolBar", "TToolButton", "TImageList",
                           "TStringGrid", "TMainMenu", "TPopupMenu", "TMenuItem"})
    EXPECT_NE(FindClass(name), nullptr) << name;
}

// ---------------------------------------------------------- notifications

TEST_F(ExtensionTest, ComponentsAreAnnouncedOnceWhole) {
  std::unique_ptr<TNoticeForm, FormDeleter> form(new TNoticeForm(nullptr));
  auto* listener = new TListener(form.get());
  auto* deaf = new TComponent(form.get());  // does not listen
  form->Seen.clear();
  listener->Seen.clear();

  // Made at run time: the owner and the listener see a windowed TEdit.
  auto* edit = new TEdit(form.get());
  EXPECT_EQ(form->Seen, std::vector<std::string>{"+TEdit windowed"});
  EXPECT_EQ(listener->Seen, std::vector<std::string>{"+TEdit windowed"});
  EXPECT_EQ(edit->Owner(), form.get());

  // Read from a layout: the same, for every component the read makes.
  form->Seen.clear();
  listener->Seen.clear();
  ReadComponentText(form.get(),
                    "object F: TNoticeForm\n"
                    "  object e1: TEdit\n  end\n"
                    "  object l1: TLabel\n  end\n"
                    "end\n");
  const std::vector<std::string> read{"+TEdit windowed", "+TLabel"};
  EXPECT_EQ(form->Seen, read);
  EXPECT_EQ(listener->Seen, read);

  // Removal while the owner lives is announced; a listener that went is not told.
  form->Seen.clear();
  listener->Free();
  edit->Free();
  EXPECT_EQ(form->Seen, (std::vector<std::string>{"-TListener", "-TEdit windowed"}));
  (void)deaf;
}

TEST_F(ExtensionTest, AConstructorThatThrowsLeavesNothingBehindAndNothingAnnounced) {
  struct TFailing : TWinControl {
    explicit TFailing(TOwner owner) : TWinControl(owner) { throw EInvalidOperation("no"); }
  };
  std::unique_ptr<TNoticeForm, FormDeleter> form(new TNoticeForm(nullptr));
  form->Seen.clear();
  EXPECT_THROW(new TFailing(form.get()), EInvalidOperation);
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_TRUE(form->Seen.empty());
}

TEST_F(ExtensionTest, FreeNotificationReachesAcrossOwnersAndNothingDuringTheOwnersEnd) {
  PlainFormPtr a(new TForm(nullptr)), b(new TForm(nullptr));
  auto* label = new TLabel(a.get());
  auto* target = new TEdit(b.get());
  label->SetFocusControl(target);
  target->Free();  // another window's control: the label still hears of it
  EXPECT_EQ(label->FocusControl(), nullptr);

  // While a form goes, what it owns leaves without telling it, one by one.
  std::unique_ptr<TNoticeForm, FormDeleter> form(new TNoticeForm(nullptr));
  std::vector<std::string>* seen = &form->Seen;
  for (int i = 0; i < 5; ++i) new TEdit(form.get());
  form->Seen.clear();
  form->OnDestroy = [seen](TObject*) { EXPECT_TRUE(seen->empty()); };
  form.reset();
}

// ------------------------------------------------------------------ hooks

TEST_F(ExtensionTest, HooksKeepTheirChainWhicheverGoesFirst) {
  for (bool topFirst : {true, false}) {
    SCOPED_TRACE(topFirst ? "top removed first" : "bottom removed first");
    auto* c = new TProbePanel(nullptr);
    std::string log;
    c->OnResize = [&](TObject*) { log += "R"; };  // the control's own handling of WM_SIZE
    TWindowHook a, b, top;
    auto chain = [&](TWindowHook& h, char name) {
      h.Install(c, [&log, &h, name](TMessage& m) {
        log += name;
        h.CallPrevious(m);
      });
    };
    auto send = [&] {
      log.clear();
      c->Perform(WM_SIZE, SIZE_RESTORED, 0);
      return log;
    };
    chain(a, 'a');
    chain(b, 'b');
    EXPECT_EQ(send(), "baR");
    (topFirst ? b : a).Remove();
    EXPECT_EQ(send(), topFirst ? "aR" : "bR");
    chain(top, 't');
    EXPECT_EQ(send(), topFirst ? "taR" : "tbR");
    (topFirst ? a : b).Remove();
    EXPECT_EQ(send(), "tR");
    top.Remove();
    EXPECT_EQ(send(), "R");
    EXPECT_FALSE(a.Installed() || b.Installed() || top.Installed());
    delete c;
  }
}

TEST_F(ExtensionTest, AHookRemovedInItsOwnHandlerStillPassesThatMessageOn) {
  auto* c = new TProbePanel(nullptr);
  std::string log;
  c->OnResize = [&](TObject*) { log += "R"; };
  TWindowHook below, once;
  below.Install(c, [&](TMessage& m) {
    log += "b";
    below.CallPrevious(m);
  });
  once.Install(c, [&](TMessage& m) {
    log += "o";
    once.Remove();
    once.CallPrevious(m);
  });
  c->Perform(WM_SIZE);
  EXPECT_EQ(log, "obR");
  EXPECT_FALSE(once.Installed());
  log.clear();
  c->Perform(WM_SIZE);
  EXPECT_EQ(log, "bR");
  delete c;
}

TEST_F(ExtensionTest, AHookIsNeverCalledOnceItsControlIsGoing) {
  int calls = 0;
  TWindowHook hook;
  {
    PlainFormPtr f = MakeForm();
    hook.Install(f.get(), [&](TMessage& m) {
      ++calls;
      hook.CallPrevious(m);
    });
    f->Perform(WM_USER);
    ASSERT_EQ(calls, 1);
    // A message sent while the form is being freed answers without the hook.
    f->OnDestroy = [&](TObject* sender) { static_cast<TControl*>(sender)->Perform(WM_USER); };
  }
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(hook.Installed());
  hook.Remove();  // harmless on a dead control
  TMessage m{WM_USER, 0, 0, 0};
  hook.CallPrevious(m);
  EXPECT_EQ(calls, 1);
}

// --------------------------------------------------------------- batches

TEST_F(ExtensionTest, ABatchOfBoundChangesReachesTheScreenOnce) {
  struct Case {
    bool batched;
    int sizeMessages;
  };
  // Without a batch each setter is its own change.
  for (Case c : {Case{true, 1}, Case{false, 2}}) {
    SCOPED_TRACE(c.batched ? "batched" : "one by one");
    PlainFormPtr f = MakeForm();
    f->Show();
    QApplication::processEvents();
    std::vector<TRect> sizes;  // client sizes WM_SIZE reported
    int resized = 0;
    TWindowHook hook;
    hook.Install(f.get(), [&](TMessage& m) {
      if (m.Msg == WM_SIZE) sizes.push_back(Rect(0, 0, LoWord(m.LParam), HiWord(m.LParam)));
      hook.CallPrevious(m);
    });
    f->OnResize = [&](TObject*) { ++resized; };
    EventCounter panelPeer(panel->Peer());
    const QRect panelBefore = panel->Peer()->geometry();

    if (c.batched) {
      f->DisableAlign();
      ASSERT_TRUE(LockWindowUpdate(f->Handle()));
    }
    f->SetLeft(60);
    f->SetTop(50);
    f->SetWidth(408);
    f->SetHeight(331);
    panel->SetLeft(20);
    panel->SetTop(60);
    panel->SetWidth(120);
    panel->SetHeight(70);
    if (c.batched) {
      // The model moved at once; the window, the messages and the layout wait.
      EXPECT_EQ(f->ClientWidth(), 400);
      EXPECT_EQ(panel->BoundsRect(), Rect(20, 60, 140, 130));
      EXPECT_TRUE(sizes.empty());
      EXPECT_EQ(panel->Peer()->geometry(), panelBefore);
      EXPECT_EQ(bar->Width(), 300);
      f->EnableAlign();
      LockWindowUpdate(nullptr);
    }
    QApplication::processEvents();
    ASSERT_EQ(static_cast<int>(sizes.size()), c.sizeMessages);
    EXPECT_EQ(sizes.back(), Rect(0, 0, 400, 300));
    EXPECT_EQ(resized, c.sizeMessages);
    if (c.batched) {
      // One peer update: one move and one resize of the widget.
      EXPECT_EQ(panelPeer.Count(QEvent::Move), 1);
      EXPECT_EQ(panelPeer.Count(QEvent::Resize), 1);
    } else {
      EXPECT_GT(panelPeer.Count(QEvent::Move) + panelPeer.Count(QEvent::Resize), 2);
    }
    EXPECT_EQ(panel->Peer()->geometry(), QRect(20, 60, 120, 70));
    EXPECT_EQ(bar->Width(), 400);  // realigned
    EXPECT_EQ(bar->Peer()->width(), 400);
    EXPECT_EQ(f->Peer()->geometry(), QRect(60 + 4, 50 + 27, 400, 300));
  }
}

TEST_F(ExtensionTest, NestedBatchesWaitForTheOutermostAndForgetFreedControls) {
  PlainFormPtr f = MakeForm();
  f->Show();
  auto* doomed = new TProbePanel(f.get());
  doomed->SetParent(f.get());
  f->DisableAlign();
  panel->DisableAlign();
  panel->SetWidth(150);
  doomed->SetWidth(77);
  doomed->Free();  // held, then gone: the batch's end must not touch it
  panel->EnableAlign();
  EXPECT_EQ(panel->Peer()->width(), 100);  // the form's batch still holds it
  f->EnableAlign();
  EXPECT_EQ(panel->Peer()->width(), 150);
}

TEST_F(ExtensionTest, AControlsOtherChangesInsideABatchLeaveItsHeldBoundsHeld) {
  PlainFormPtr f = MakeForm();
  f->Show();
  const QRect before = panel->Peer()->geometry();
  f->DisableAlign();
  panel->SetBounds(20, 60, 120, 70);
  // A font change brings the peer up to date, but not with bounds the batch holds.
  panel->Font()->SetSize(panel->Font()->Size() + 6);
  EXPECT_EQ(panel->Peer()->geometry(), before);
  f->EnableAlign();
  EXPECT_EQ(panel->Peer()->geometry(), QRect(20, 60, 120, 70));
}

// ---------------------------------------------------------------- painting

TEST_F(ExtensionTest, AFormsInvalidateAndRepaintRedrawEverythingInIt) {
  PlainFormPtr f = MakeForm();
  f->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f->Peer()));
  QApplication::processEvents();
  EventCounter client(f->ClientPeer()), inner(panel->Peer());

  f->Invalidate();  // later, from the event loop
  EXPECT_EQ(client.Count(QEvent::Paint) + inner.Count(QEvent::Paint), 0);
  QApplication::processEvents();
  EXPECT_GE(client.Count(QEvent::Paint), 1);
  EXPECT_GE(inner.Count(QEvent::Paint), 1);

  client.Clear();
  inner.Clear();
  f->Repaint();  // now
  EXPECT_GE(client.Count(QEvent::Paint), 1);
  EXPECT_GE(inner.Count(QEvent::Paint), 1);

  // Held while the window is locked, and all of it drawn once the lock goes.
  client.Clear();
  inner.Clear();
  ASSERT_TRUE(LockWindowUpdate(f->Handle()));
  f->Invalidate();
  f->Repaint();
  QApplication::processEvents();
  EXPECT_EQ(client.Count(QEvent::Paint) + inner.Count(QEvent::Paint), 0);
  LockWindowUpdate(nullptr);
  QApplication::processEvents();
  EXPECT_GE(client.Count(QEvent::Paint), 1);
  EXPECT_GE(inner.Count(QEvent::Paint), 1);
}

// -------------------------------------------------------------- messages

TEST_F(ExtensionTest, EveryMessageThePlatformSendsReachesAHook) {
  PlainFormPtr f = MakeForm();
  auto* edit = new TProbeEdit(f.get());
  edit->SetParent(f.get());
  auto* edit2 = new TProbeEdit(f.get());
  edit2->SetParent(f.get());
  PlainFormPtr other = MakeForm();
  std::vector<TMessage> seen;
  bool swallowClose = false;
  TWindowHook hook;
  hook.Install(f.get(), [&](TMessage& m) {
    seen.push_back(m);
    if (m.Msg == WM_CLOSE && swallowClose) return;
    hook.CallPrevious(m);
  });
  auto count = [&](unsigned msg, intptr_t wParam = -1) {
    int n = 0;
    for (const TMessage& m : seen)
      if (m.Msg == msg && (wParam < 0 || m.WParam == wParam)) ++n;
    return n;
  };
  int activated = 0, deactivated = 0;
  f->OnActivate = [&](TObject*) { ++activated; };
  f->OnDeactivate = [&](TObject*) { ++deactivated; };

  f->Show();
  EXPECT_EQ(count(WM_SHOWWINDOW, 1), 1);
  EXPECT_GE(count(WM_GETMINMAXINFO), 1);
  EXPECT_EQ(count(WM_ACTIVATE, WA_ACTIVE), 1);
  EXPECT_EQ(activated, 1);  // the form's own handling still runs

  f->SetWidth(500);
  EXPECT_EQ(count(WM_SIZE), 1);

  Screen->SetScreenSizeOverride(1024, 768);
  Screen->ClearScreenSizeOverride();
  EXPECT_EQ(count(WM_DISPLAYCHANGE), 2);

  other->Show();  // another window of the program takes the activation
  EXPECT_EQ(count(WM_ACTIVATE, WA_INACTIVE), 1);
  EXPECT_EQ(deactivated, 1);
  other->Hide();

  // WM_NEXTDLGCTL: to the next control, or to the one whose handle comes.
  f->SetActiveControl(edit);
  PostMessage(f.get(), WM_NEXTDLGCTL, 0, 0);
  QApplication::processEvents();
  EXPECT_EQ(f->ActiveControl(), edit2);
  PostMessage(f.get(), WM_NEXTDLGCTL, reinterpret_cast<intptr_t>(edit->Handle()), 1);
  QApplication::processEvents();
  EXPECT_EQ(f->ActiveControl(), edit);
  PostMessage(f.get(), WM_NEXTDLGCTL, 12345, 1);  // no control of this form: ignored
  QApplication::processEvents();
  EXPECT_EQ(f->ActiveControl(), edit);
  EXPECT_EQ(count(WM_NEXTDLGCTL), 3);

  // The close box: a hook may refuse it, and otherwise the form closes.
  swallowClose = true;
  f->Peer()->close();
  EXPECT_EQ(count(WM_CLOSE), 1);
  EXPECT_TRUE(f->Showing());
  swallowClose = false;
  f->Peer()->close();
  EXPECT_EQ(count(WM_CLOSE), 2);
  EXPECT_FALSE(f->Showing());
  EXPECT_EQ(count(WM_SHOWWINDOW, 0), 1);
}

}  // namespace
