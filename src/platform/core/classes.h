#pragma once
// The component model: objects with class information, persistent objects,
// components with an owner and a name, string lists and collections.

#include <any>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/sysutils.h"
#include "platform/core/typinfo.h"

class TObject {
 public:
  virtual ~TObject() = default;
  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  std::string ClassName() const { return ClassType()->ClassName; }
  bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }
  template <class T>
  bool Is() const {
    return InheritsFrom(T::StaticClass());
  }
};

// Goes by the class information rather than RTTI, whose casts compare type
// names as strings: the layout code casts every control it touches.
template <class T, class From>
T* ClassCast(From* object) {
  return object && object->template Is<std::remove_const_t<T>>() ? static_cast<T*>(object)
                                                                 : nullptr;
}

class TFiler;

class TPersistent : public TObject {
  QV_DECLARE_CLASS(TPersistent)
  // Copies the value of another persistent object; raises EConvertError when
  // the classes do not match.
  virtual void Assign(const TPersistent* source);
  // Extra stored values beyond the published properties.
  virtual void DefineProperties(TFiler* filer);
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TComponentStateFlag : unsigned { csLoading = 1, csDesigning = 2, csDestroying = 4 };
using TComponentState = unsigned;
enum TOperation { opInsert, opRemove };

class TComponent;

// The owner argument of a component constructor. It is converted from the
// owner pointer right at the `new` expression (or declaration) and lives until
// that constructor has returned, so the owner hears of the insertion only once
// the component is whole: Notification(opInsert) for `new TEdit(form)` sees a
// TEdit. Constructors take it by value and hand it to their base class; a
// constructor that takes a plain TComponent* still works, but its insertion is
// announced as soon as its base part is built. Never keep a TOwner in a
// variable: the announcement waits for it.
class TOwner {
 public:
  TOwner(TComponent* owner) : owner_(owner) {}  // NOLINT: implicit on purpose
  TOwner(const TOwner& other) : owner_(other.owner_), origin_(other.Origin()) {}
  TOwner& operator=(const TOwner&) = delete;
  // Announces the insertion; a Notification handler's exception passes on.
  ~TOwner() noexcept(false);
  TComponent* Get() const { return owner_; }

 private:
  friend class TComponent;
  const TOwner* Origin() const { return origin_ ? origin_ : this; }
  TComponent* owner_;
  const TOwner* origin_ = nullptr;         // the token made for the outermost constructor
  mutable TComponent* pending_ = nullptr;  // inserted, not yet announced
  int uncaught_ = std::uncaught_exceptions();
};

// A component owns the components it creates with itself as owner and frees
// them with itself. Free() is the usual way to destroy one: it notifies while
// the whole object is still alive. Deleting through a base pointer is safe too.
//
// Notifications (Notification(component, op)) go to
//  - the owner, for every component inserted into or removed from it;
//  - the owner's components that listen (SetListenToOwner), for the same;
//  - every component that asked with FreeNotification, when the component it
//    watches is destroyed, whoever owns either of them.
// While an owner is being destroyed, the removals of what it owns are not
// announced to it or its components; free notifications still come.
class TComponent : public TPersistent {
  QV_DECLARE_CLASS(TComponent)
  explicit TComponent(TOwner owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  void Free();

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // Validates the name as an identifier (empty is allowed) and refuses a
  // duplicate within the owner with EComponentError naming it.
  virtual void SetName(const std::string& name);
  std::string GetName() const { return name_; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  int ComponentIndex() const;                                // -1 without an owner
  TComponent* FindComponent(const std::string& name) const;  // ignores case
  // Changes whenever the list of owned components changes, so that code
  // walking a snapshot of it can tell whether the snapshot still holds.
  unsigned ComponentListVersion() const { return listVersion_; }

  TComponentState ComponentState() const { return state_; }
  bool HasState(TComponentStateFlag f) const { return (state_ & f) != 0; }
  void SetDesigning(bool on, bool includeOwned = true);
  // Sets or clears csLoading; the layout reader uses it.
  void SetLoading(bool on) { on ? state_ |= csLoading : state_ &= ~csLoading; }

  // Called on every component of a layout after the whole tree was read.
  virtual void Loaded();
  // See the class comment for who is told what.
  virtual void Notification(TComponent* component, TOperation operation);
  // This component hears of every insertion into and removal from its owner.
  void SetListenToOwner(bool on);
  bool ListensToOwner() const { return listensToOwner_; }
  // This component hears (opRemove) when component is destroyed. Both may
  // have any owner; the link goes when either of them goes.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();

  // Handler methods a form publishes by name so that layouts can bind events.
  // The std::any holds the event's std::function bound to this instance.
  void PublishMethod(const std::string& name, std::any handler);
  const std::any* MethodAddress(const std::string& name) const;  // ignores case
  // Names of the handlers bound from a layout, by event property name; the
  // layout writer writes them back.
  void SetBoundEventName(const std::string& event, const std::string& handler);
  std::string BoundEventName(const std::string& event) const;

  // Member pointers a form publishes by name; the layout reader stores each
  // component it creates into the root's field of the same name.
  template <class T>
  void PublishField(const std::string& name, T** field) {
    PublishFieldSetter(name, [field](TComponent* c) {
      T* typed = dynamic_cast<T*>(c);
      if (c && !typed) return false;
      *field = typed;
      return true;
    });
  }
  // The setter behind PublishField: false when the component does not fit.
  void PublishFieldSetter(const std::string& name, std::function<bool(TComponent*)> set);
  // False when the root has no such field; raises EComponentError when the
  // component's class does not fit the field's type.
  bool BindField(const std::string& name, TComponent* component);
  // The fields published, as they were spelt, in no particular order.
  std::vector<std::string> PublishedFieldNames() const;

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // The object this component was nested in when read from a layout (the
  // writer nests it there again); nullptr when unknown. Cleared when that
  // object leaves the same owner.
  TComponent* LayoutParent() const { return layoutParent_; }
  void SetLayoutParent(TComponent* enclosing) { layoutParent_ = enclosing; }

 protected:
  void SetState(TComponentStateFlag f) { state_ |= f; }
  void ClearState(TComponentStateFlag f) { state_ &= ~f; }

 private:
  friend class TOwner;
  // Inserts without announcing; Announce tells the owner and its listeners.
  void Attach(TComponent* component);
  void Announce(TComponent* component, TOperation op);
  void SetDestroyingTree();
  void NotifyWatchers();
  void IndexName(TComponent* component);
  void UnindexName(TComponent* component);

  // What only some components need (owners, forms, watchers) lives apart,
  // made on first use: most components own nothing and stay small, which
  // keeps a form of thousands of them quick to walk and to free.
  struct TExtras;
  TExtras& Extras();

  // What freeing a tree walks first, together at the front.
  TComponentState state_ = 0;
  bool freeing_ = false;
  bool listensToOwner_ = false;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::unique_ptr<TExtras> extras_;
  TComponent* layoutParent_ = nullptr;
  const TOwner* announcement_ = nullptr;  // while the insertion waits to be announced
  unsigned listVersion_ = 0;              // bumped whenever components_ changes
  int tag_ = 0;
  std::string name_;
};

// Reader and writer of defined properties (extra values a component stores in
// its layout, such as one-integer lists).
class TReader {
 public:
  virtual ~TReader() = default;
  virtual void ReadListBegin() = 0;  // raise EReadError on a wrong shape
  virtual void ReadListEnd() = 0;
  virtual bool EndOfList() = 0;
  virtual int ReadInteger() = 0;
  virtual std::string ReadString() = 0;
};

class TWriter {
 public:
  virtual ~TWriter() = default;
  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;
  virtual void WriteInteger(int value) = 0;
  virtual void WriteString(const std::string& value) = 0;
};

class TFiler {
 public:
  virtual ~TFiler() = default;
  virtual void DefineProperty(const std::string& name, const std::function<void(TReader*)>& read,
                              const std::function<void(TWriter*)>& write, bool hasData) = 0;
};

class TStrings : public TPersistent {
  QV_DECLARE_CLASS(TStrings)
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int index) const { return items_.at(index); }
  void SetStrings(int index, const std::string& s);
  int Add(const std::string& s);
  void Insert(int index, const std::string& s);
  void Delete(int index);
  void Clear();
  int IndexOf(const std::string& s) const;  // exact text, case ignored; -1 if absent
  std::string Text() const;                 // each item followed by a line break
  void SetText(const std::string& text);
  void Assign(const TPersistent* source) override;
  const std::vector<std::string>& Items() const { return items_; }

  TNotifyEvent OnChange;

 protected:
  void Changed();

 private:
  std::vector<std::string> items_;
};

class TStringList : public TStrings {
  QV_DECLARE_CLASS(TStringList)
};

class TCollection;

class TCollectionItem : public TPersistent {
  QV_DECLARE_CLASS(TCollectionItem)
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;
  TCollection* Collection() const { return collection_; }
  int Index() const;

 protected:
  void Changed();

 private:
  friend class TCollection;
  TCollection* collection_;
};

// Owns its items. The item class decides what the layout stores for each.
class TCollection : public TPersistent {
  QV_DECLARE_CLASS(TCollection)
  using ItemFactory = std::function<TCollectionItem*(TCollection*)>;
  TCollection(TClass itemClass, ItemFactory factory);
  ~TCollection() override;
  int Count() const { return static_cast<int>(items_.size()); }
  TCollectionItem* Items(int index) const { return items_.at(index); }
  TCollectionItem* Add();
  void Clear();
  void Delete(int index);
  TClass ItemClass() const { return itemClass_; }
  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;

 private:
  friend class TCollectionItem;
  void ItemChanged();
  TClass itemClass_;
  ItemFactory factory_;
  std::vector<TCollectionItem*> items_;
  int updating_ = 0;  // change events held back while above zero
};
