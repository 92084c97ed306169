/*
 * Tests TComponent ownership, notifications, naming, field binding and loading states, plus change
 * reporting in TStringList and TCollection. TRecorder logs each Notification it gets into gEvents
 * and its own destruction into gDestroyed, so tests can compare whole sequences; the ComponentTest
 * fixture empties both logs before each test. Components are made with new under an owner and
 * leave through Free, plain delete or their owner's destruction. The tests check which of those
 * paths announce a removal and to whom.
 */
#include <gtest/gtest.h>

#include "platform/core/classes.h"

namespace {

// One notification as a TRecorder saw it; operator== lets whole expected sequences be compared
// with EXPECT_EQ.
struct Event {
  std::string receiver, component, componentClass;
  TOperation op;
  bool operator==(const Event& o) const {
    return receiver == o.receiver && component == o.component &&
           componentClass == o.componentClass && op == o.op;
  }
};
std::vector<Event> gEvents;
std::vector<std::string> gDestroyed;

// Records every notification it receives, and its own destruction.
class TRecorder : public TComponent {
  QV_DECLARE_CLASS(TRecorder)
  TRecorder(TOwner owner, const std::string& name) : TComponent(owner) { SetName(name); }
  ~TRecorder() override { gDestroyed.push_back(Name()); }
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    // ClassName() is virtual: it says TRecorder only while the object is whole.
    gEvents.push_back({Name(), c->Name(), c->ClassName(), op});
  }
};

// Builds TRecorder's class info on the first call, as a subclass of TComponent's, and returns a
// pointer to that function-local static from then on.
TClass TRecorder::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TRecorder>("TRecorder", TComponent::StaticClass()).Build();
  return &info;
}

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    gDestroyed.clear();
  }
};

TEST_F(ComponentTest, InsertAndRemoveNotifyTheOwnerAndListenersWhileWhole) {
  auto* form = new TRecorder(nullptr, "Form");
  auto* a = new TRecorder(form, "A");
  // Announced once the constructor has finished: a named TRecorder. Only the
  // owner is told; A does not listen yet.
  EXPECT_EQ(gEvents, (std::vector<Event>{{"Form", "A", "TRecorder", opInsert}}));
  // Listening makes A a second receiver of Form's notices, logged after Form's own, as the
  // expectation for B shows.
  a->SetListenToOwner(true);
  gEvents.clear();
  auto* b = new TRecorder(form, "B");
  EXPECT_EQ(gEvents, (std::vector<Event>{{"Form", "B", "TRecorder", opInsert},
                                         {"A", "B", "TRecorder", opInsert}}));
  EXPECT_EQ(a->ComponentIndex(), 0);
  EXPECT_EQ(b->ComponentIndex(), 1);

  gEvents.clear();
  // A is announced to Form, and to A itself as a listener, before it goes. Later components shift
  // down, so B's index drops from 1 to 0.
  a->Free();  // B does not listen
  EXPECT_EQ(gEvents, (std::vector<Event>{{"Form", "A", "TRecorder", opRemove},
                                         {"A", "A", "TRecorder", opRemove}}));
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(b->ComponentIndex(), 0);

  // A plain delete detaches too, once.
  gEvents.clear();
  delete b;
  EXPECT_EQ(form->ComponentCount(), 0);
  ASSERT_EQ(gEvents.size(), 1u);
  EXPECT_EQ(gEvents[0].receiver, "Form");
  EXPECT_EQ(gEvents[0].op, opRemove);
  form->Free();
}

TEST_F(ComponentTest, OwnerFreesWhatItOwnsLastFirstWithoutTellingAnyone) {
  // The same tree goes through Free and through plain delete, whose destruction orders differ.
  for (bool plainDelete : {false, true}) {
    gDestroyed.clear();
    auto* form = new TRecorder(nullptr, "Form");
    auto* a = new TRecorder(form, "A");
    // B is made after A, so freeing owned components last first reaches B before A. Inner, owned
    // by A, goes before A itself.
    new TRecorder(form, "B");
    new TRecorder(a, "Inner");  // owned by A, freed with it
    // Counts the opRemove notices the probe receives; it must stay 0.
    int told = 0;
    // Listens to Form as a sibling would, so any removal Form announced while tearing down would
    // raise the counter that told points at.
    struct TProbe : TComponent {
      using TComponent::TComponent;
      int* told = nullptr;
      void Notification(TComponent*, TOperation op) override {
        if (op == opRemove) ++*told;
      }
    };
    auto* probe = new TProbe(form);
    probe->told = &told;
    probe->SetListenToOwner(true);
    gEvents.clear();
    if (plainDelete)
      delete form;
    else
      form->Free();
    // Free() clears out what is owned first; a plain delete runs the derived
    // destructor before the base one gets to the owned components.
    const std::vector<std::string> order =
        plainDelete ? std::vector<std::string>{"Form", "B", "Inner", "A"}
                    : std::vector<std::string>{"B", "Inner", "A", "Form"};
    EXPECT_EQ(gDestroyed, order) << plainDelete;
    // Everything goes together: no removal is announced along the way.
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(gEvents.empty());
  }
}

TEST_F(ComponentTest, FreeNotificationTellsWatchersOnceAndLinksGoWithEitherSide) {
  TComponent ownerA(nullptr), ownerB(nullptr);
  auto* watcher = new TRecorder(&ownerA, "W");
  auto* target = new TRecorder(&ownerB, "T");
  // W and T have different owners, so only the free notification links them, and T's Free reaches
  // W through it alone.
  watcher->FreeNotification(target);
  watcher->FreeNotification(target);  // asked twice, told once
  gEvents.clear();
  target->Free();
  EXPECT_EQ(gEvents, (std::vector<Event>{{"W", "T", "TRecorder", opRemove}}));

  // A watcher that goes first takes its link with it.
  auto* target2 = new TRecorder(&ownerB, "T2");
  auto* watcher2 = new TRecorder(&ownerA, "W2");
  watcher2->FreeNotification(target2);
  // Freeing W2 first must drop its link, so freeing T2 calls nothing and logs no event.
  watcher2->Free();
  gEvents.clear();
  target2->Free();
  EXPECT_TRUE(gEvents.empty());

  // Removed on request.
  auto* target3 = new TRecorder(&ownerB, "T3");
  watcher->FreeNotification(target3);
  watcher->RemoveFreeNotification(target3);
  gEvents.clear();
  target3->Free();
  EXPECT_TRUE(gEvents.empty());
}

TEST_F(ComponentTest, NameIndexFollowsRenamesAndRemovals) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("First");
  a->SetName("Second");
  EXPECT_EQ(owner.FindComponent("first"), nullptr);
  EXPECT_EQ(owner.FindComponent("SECOND"), a);
  auto* b = new TComponent(&owner);
  b->SetName("First");  // the old name is free again
  EXPECT_EQ(owner.FindComponent("First"), b);
  TComponent other(nullptr);
  // The name leaves owner's index and enters other's, where it is found without regard to case.
  other.InsertComponent(a);  // moves with its name
  EXPECT_EQ(owner.FindComponent("Second"), nullptr);
  EXPECT_EQ(other.FindComponent("second"), a);
  b->Free();
  EXPECT_EQ(owner.FindComponent("First"), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(ComponentTest, NamesAreIdentifiersAndUniqueWithinTheOwner) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("Label1");
  auto* b = new TComponent(&owner);

  // Each of these is refused with the name quoted in the message: a leading digit, a space, a
  // hyphen, a leading space or a non-ASCII letter. b keeps its empty name after every failure.
  for (const char* bad : {"1x", "a b", "x-y", " x", "é"}) {
    try {
      b->SetName(bad);
      ADD_FAILURE() << bad;
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(),
                std::string("Component name \"") + bad + "\" is not a valid identifier");
    }
  }
  try {
    b->SetName("LABEL1");
    ADD_FAILURE();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "A component named LABEL1 already exists");
  }
  EXPECT_EQ(b->Name(), "");
  a->SetName("label1");  // renaming itself in another case is no clash
  b->SetName("_Btn2");
  EXPECT_EQ(owner.FindComponent("LABEL1"), a);
  EXPECT_EQ(owner.FindComponent("_btn2"), b);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  // Unnamed components never clash.
  new TComponent(&owner);
  EXPECT_EQ(owner.ComponentCount(), 3);

  TComponent other(nullptr);
  auto* c = new TComponent(&other);
  c->SetName("Label1");
  // The clash is detected before c changes owner, so c stays with other.
  EXPECT_THROW(owner.InsertComponent(c), EComponentError);
  EXPECT_EQ(c->Owner(), &other);
}

TEST_F(ComponentTest, FieldsFollowTheComponentsTheyName) {
  TComponent form(nullptr);
  TComponent* label = nullptr;
  TRecorder* recorder = nullptr;
  // PublishField ties a name to a pointer field. BindField matches that name without regard to
  // case, returns false for an unknown name and throws when the component is not of the field's
  // class.
  form.PublishField("Label1", &label);
  form.PublishField("Rec", &recorder);
  auto* c = new TComponent(&form);
  c->SetName("Label1");
  EXPECT_TRUE(form.BindField("label1", c));
  EXPECT_EQ(label, c);
  EXPECT_FALSE(form.BindField("Missing", c));
  EXPECT_THROW(form.BindField("Rec", c), EComponentError);  // a TComponent is no TRecorder
  // Freeing the bound component resets the field to null.
  c->Free();
  EXPECT_EQ(label, nullptr);
}

TEST_F(ComponentTest, LoadedClearsLoadingAndDesigningReachesNewComponents) {
  TComponent form(nullptr);
  // Both states set on the owner reach components created under it later. Loaded clears only
  // csLoading, and clearing csDesigning on the owner clears it on c as well.
  form.SetDesigning(true);
  form.SetLoading(true);
  auto* c = new TComponent(&form);
  EXPECT_TRUE(c->HasState(csDesigning));
  EXPECT_TRUE(c->HasState(csLoading));
  c->Loaded();
  EXPECT_FALSE(c->HasState(csLoading));
  form.SetDesigning(false);
  EXPECT_FALSE(c->HasState(csDesigning));
}

TEST_F(ComponentTest, AssignBetweenUnrelatedClassesNamesBoth) {
  TStringList list;
  TComponent comp(nullptr);
  try {
    list.Assign(&comp);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TComponent to a TStringList");
  }
}

TEST_F(ComponentTest, StringsIgnoreCaseInIndexOfAndReportEveryChange) {
  TStringList s;
  int changes = 0;
  s.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &s);
    ++changes;
  };
  s.Add("Apple");
  s.Add("b");
  s.Insert(0, "Zed");
  EXPECT_EQ(s.IndexOf("APPLE"), 1);
  EXPECT_EQ(s.IndexOf("appl"), -1);
  EXPECT_EQ(s.Text(), "Zed\nApple\nb\n");
  s.SetStrings(2, "c");
  s.Delete(0);
  // Add, Add, Insert, SetStrings and Delete each fire OnChange once, for 5.
  EXPECT_EQ(changes, 5);
  // SetText splits on both CR LF and LF and keeps the empty line between y and z.
  s.SetText("x\r\ny\n\nz");
  EXPECT_EQ(s.Items(), (std::vector<std::string>{"x", "y", "", "z"}));
  s.Clear();
  s.Clear();  // already empty: nothing changed
  // SetText and the first Clear add one each; the second Clear finds the list already empty and
  // fires nothing, so the count is 7.
  EXPECT_EQ(changes, 7);
  EXPECT_EQ(s.Text(), "");
  TStringList copy;
  s.Add("q");
  copy.Assign(&s);
  EXPECT_EQ(copy.Text(), "q\n");
}

// A collection item holding a width. SetWidth calls Changed so the owning collection fires
// OnChange, and destroyed counts destructions across all instances.
class TPanelItem : public TCollectionItem {
  QV_DECLARE_CLASS(TPanelItem)
  using TCollectionItem::TCollectionItem;
  ~TPanelItem() override { ++destroyed; }
  int Width() const { return width_; }
  void SetWidth(int w) {
    width_ = w;
    Changed();
  }
  // Copies the width from another TPanelItem through SetWidth, so the copy reports a change too;
  // any other source goes to the base Assign.
  void Assign(const TPersistent* src) override {
    auto* p = dynamic_cast<const TPanelItem*>(src);
    if (!p) return TCollectionItem::Assign(src);
    SetWidth(p->width_);
  }
  static int destroyed;

 private:
  int width_ = 0;
};
int TPanelItem::destroyed = 0;

TClass TPanelItem::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TPanelItem>("TPanelItem", TCollectionItem::StaticClass()).Build();
  return &info;
}

TEST_F(ComponentTest, CollectionOwnsItsItemsAndReportsTheirChanges) {
  TPanelItem::destroyed = 0;
  {
    // The collection is given its item class and a factory; each Add builds its item through the
    // factory.
    TCollection panels(TPanelItem::StaticClass(), [](TCollection* c) { return new TPanelItem(c); });
    int changes = 0;
    panels.OnChange = [&](TObject*) { ++changes; };
    auto* a = static_cast<TPanelItem*>(panels.Add());
    auto* b = static_cast<TPanelItem*>(panels.Add());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(b->Index(), 1);
    EXPECT_EQ(b->Collection(), &panels);
    b->SetWidth(40);
    EXPECT_EQ(changes, 3);
    // Deleting index 0 destroys a and shifts b down to 0; a is not touched after this.
    panels.Delete(0);
    EXPECT_EQ(TPanelItem::destroyed, 1);
    EXPECT_EQ(b->Index(), 0);
    (void)a;

    TCollection copy(TPanelItem::StaticClass(), [](TCollection* c) { return new TPanelItem(c); });
    // copy rebuilds its items through its own factory and TPanelItem::Assign, which carries width
    // 40 over.
    copy.Assign(&panels);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(static_cast<TPanelItem*>(copy.Items(0))->Width(), 40);
    panels.Clear();
    EXPECT_EQ(panels.Count(), 0);
    // Clear destroys b, the second destruction; the third comes when copy leaves scope.
    EXPECT_EQ(TPanelItem::destroyed, 2);
  }
  EXPECT_EQ(TPanelItem::destroyed, 3);  // the copy's item went with it
}

}  // namespace
