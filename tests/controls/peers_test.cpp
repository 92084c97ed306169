// Which peer a control gets: the one registered for its class, else its
// nearest ancestor's, so that a program's own classes need no peer class.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <typeinfo>

#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/forms.h"
#include "platform/controls/stdctrls.h"
#include "support/fixtures.h"

namespace {

// A program's own classes, with no peer class of their own.
class TMyPanel : public TPanel {
  QV_DECLARE_CLASS(TMyPanel)
  explicit TMyPanel(TOwner owner) : TPanel(owner) {}
};
class TMyEdit : public TEdit {
  QV_DECLARE_CLASS(TMyEdit)
  explicit TMyEdit(TOwner owner) : TEdit(owner) {}
};
class TMyBitBtn : public TBitBtn {
  QV_DECLARE_CLASS(TMyBitBtn)
  explicit TMyBitBtn(TOwner owner) : TBitBtn(owner) {}
};

TClass TMyPanel::StaticClass() {
  static const TClassInfo info = TClassBuilder<TMyPanel>("TMyPanel", TPanel::StaticClass()).Build();
  return &info;
}
TClass TMyEdit::StaticClass() {
  static const TClassInfo info = TClassBuilder<TMyEdit>("TMyEdit", TEdit::StaticClass()).Build();
  return &info;
}
TClass TMyBitBtn::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TMyBitBtn>("TMyBitBtn", TBitBtn::StaticClass()).Build();
  return &info;
}

template <class C>
C* Place(TForm* form) {
  auto* c = new C(form);
  c->SetParent(form);
  return c;
}

TEST(PeersTest, ADerivedClassGetsItsNearestAncestorsPeer) {
  FormPtr<TForm> form(new TForm(nullptr));
  struct Case {
    const char* what;
    TControl* ancestor;
    TControl* derived;
  };
  const Case cases[] = {
      {"panel", Place<TPanel>(form.get()), Place<TMyPanel>(form.get())},
      {"edit", Place<TEdit>(form.get()), Place<TMyEdit>(form.get())},
      // TBitBtn has a peer class of its own, besides TButton's.
      {"bit button", Place<TBitBtn>(form.get()), Place<TMyBitBtn>(form.get())},
  };
  auto* plain = Place<TWinControl>(form.get());
  form->HandleNeeded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.ancestor->Peer(), nullptr);
    ASSERT_NE(c.derived->Peer(), nullptr);
    // Named first: typeid of a call's result would evaluate the call inside it.
    const auto& derived = *c.derived->Peer();
    const auto& ancestor = *c.ancestor->Peer();
    const auto& plainPeer = *plain->Peer();
    EXPECT_EQ(typeid(derived), typeid(ancestor));
    EXPECT_NE(typeid(derived), typeid(plainPeer));
  }
  // The nearest ancestor's, not any: TButton's peer would make the same
  // widget class, but only TBitBtn's leaves the widget's font alone, for the
  // button paints its caption with its own.
  TFont big;
  big.SetHeight(-40);
  cases[2].derived->SetFont(&big);
  EXPECT_NE(cases[2].derived->Peer()->font().pixelSize(), 40);
  auto* button = Place<TButton>(form.get());
  button->SetFont(&big);
  EXPECT_EQ(button->Peer()->font().pixelSize(), 40);
}

}  // namespace
