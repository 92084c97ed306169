/*
 * Implements the object base classes: class info for TObject and TPersistent, the component
 * ownership tree with its name index, free notifications and owner broadcasts, published methods
 * and fields, and the TStrings and TCollection containers. A component joins its owner inside its
 * constructor through the TOwner argument, and that TOwner's destructor announces the insertion
 * once the whole constructor chain has finished. Free or a plain delete frees owned components
 * last-first, then detaches from the owner and tells watchers. TStrings and TCollection report
 * each change through OnChange; a collection holds its reports back while updating_ is above zero.
 */
#include "platform/core/classes.h"

#include <algorithm>

#include "platform/core/nameindex.h"

// ---------------------------------------------------------------------------
// TObject / TPersistent

TClass TObject::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo i;
    i.ClassName = "TObject";
    return i;
  }();
  return &info;
}

TClass TPersistent::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TPersistent>("TPersistent", TObject::StaticClass()).Build();
  return &info;
}

// The base class accepts no source and always throws; classes that take one override this.
void TPersistent::Assign(const TPersistent* source) {
  const std::string from = source ? source->ClassName() : std::string("nil");
  throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

void TPersistent::DefineProperties(TFiler*) {}

// ---------------------------------------------------------------------------
// TComponent

namespace {

// An ASCII letter or underscore, then letters, digits or underscores: "_a1" passes, "1a" and "" do
// not.
bool IsValidIdent(const std::string& s) {
  if (s.empty()) return false;
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!alpha(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

}  // namespace

// Made only when first needed by Extras(); readers test extras_ themselves so that a lookup never
// allocates it.
struct TComponent::TExtras {
  TNameIndex names;                         // owned components with a name
  std::vector<TComponent*> listeners;       // owned components that listen
  std::vector<TComponent*> watchers;        // told when this one is destroyed
  std::vector<TComponent*> watching;        // the ones this one watches
  std::map<std::string, std::any> methods;  // key lower-cased
  std::map<std::string, std::string> boundEvents;
  struct Field {
    std::string name;  // as published
    std::function<bool(TComponent*)> set;
  };
  std::map<std::string, Field> fields;  // key lower-cased
};

TComponent::TExtras& TComponent::Extras() {
  if (!extras_) extras_ = std::make_unique<TExtras>();
  return *extras_;
}

TClass TComponent::StaticClass() {
  static const TClassInfo info = TClassBuilder<TComponent>("TComponent", TPersistent::StaticClass())
                                     .Creatable()
                                     .String("Name", &TComponent::GetName, &TComponent::SetName)
                                     .Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
                                     .Build();
  return &info;
}

// Runs when the TOwner argument dies, after the component's whole constructor chain has returned.
// Only the origin TOwner with a component still pending acts, and nothing is announced if the
// component has since left this owner. When more exceptions are in flight than when the TOwner was
// made, a throwing handler is swallowed, since a throw during unwinding would end the program.
TOwner::~TOwner() noexcept(false) {
  if (origin_ || !pending_) return;
  TComponent* component = pending_;
  pending_ = nullptr;
  component->announcement_ = nullptr;
  if (component->owner_ != owner_ || !owner_) return;
  if (std::uncaught_exceptions() <= uncaught_) {
    owner_->Announce(component, opInsert);
    return;
  }
  // Unwinding past a finished construction: announce, but throw nothing more.
  try {
    owner_->Announce(component, opInsert);
  } catch (...) {
  }
}

// Without an owner the component stands alone. Otherwise Attach runs now, throwing on a duplicate
// name, and the origin TOwner holds the component pending so the insertion is announced after
// construction.
TComponent::TComponent(TOwner owner) {
  TComponent* o = owner.Get();
  if (!o) return;
  o->Attach(this);
  const TOwner* origin = owner.Origin();
  origin->pending_ = this;
  announcement_ = origin;
}

// csDestroying makes FindComponent return null and stops notices between the owned components as
// they go.
TComponent::~TComponent() {
  // Reached by Free() (already detached) or by a plain delete; in the latter
  // case the derived parts are gone, so only the base work is left to do.
  state_ |= csDestroying;
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
  NotifyWatchers();
  if (extras_)
    for (TComponent* w : extras_->watching) {
      auto& list = w->extras_->watchers;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// freeing_ turns a second call, from a handler for instance, into a no-op. The tree is marked, the
// owned components are freed, the owner is left and the watchers are told before the delete, so
// the destructor finds nothing left to do.
void TComponent::Free() {
  if (freeing_) return;
  freeing_ = true;
  // An owner on its way out has marked its whole tree already.
  if (!HasState(csDestroying)) SetDestroyingTree();
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
  NotifyWatchers();
  delete this;
}

// Watchers are taken from the back, so the latest one hears first.
void TComponent::NotifyWatchers() {
  if (!extras_) return;
  // Each watcher is told once, and the link goes before it is told, so that
  // a handler that unhooks or frees things cannot trip over it.
  auto& watchers = extras_->watchers;
  while (!watchers.empty()) {
    TComponent* w = watchers.back();
    watchers.pop_back();
    auto& watching = w->extras_->watching;
    watching.erase(std::remove(watching.begin(), watching.end(), this), watching.end());
    w->Notification(this, opRemove);
  }
}

// The whole subtree is marked before anything is freed, so no owned component announces its
// removal to its siblings.
void TComponent::SetDestroyingTree() {
  state_ |= csDestroying;
  for (TComponent* c : components_) c->SetDestroyingTree();
}

// Both checks throw before anything changes, so a failed rename keeps the old name. An empty name
// is allowed and is never indexed.
void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("Component name \"" + name + "\" is not a valid identifier");
  if (owner_ && !name.empty()) {
    TComponent* other = owner_->FindComponent(name);
    if (other && other != this)
      throw EComponentError("A component named " + name + " already exists");
  }
  if (owner_) owner_->UnindexName(this);
  name_ = name;
  if (owner_) owner_->IndexName(this);
}

void TComponent::IndexName(TComponent* component) {
  if (!component->name_.empty()) Extras().names.Insert(component);
}

void TComponent::UnindexName(TComponent* component) {
  if (extras_) extras_->names.Erase(component);
}

// A linear search; -1 without an owner.
int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  const auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  // Nobody finds a component by name in an owner that is going away: its
  // index is left as it is until it goes too.
  if (name.empty() || !extras_ || HasState(csDestroying)) return nullptr;
  return extras_->names.Find(name);
}

// With includeOwned the flag goes down the whole owned tree.
void TComponent::SetDesigning(bool on, bool includeOwned) {
  on ? state_ |= csDesigning : state_ &= ~csDesigning;
  if (includeOwned)
    for (TComponent* c : components_) c->SetDesigning(on, true);
}

void TComponent::Loaded() {
  ClearState(csLoading);
}

void TComponent::Notification(TComponent*, TOperation) {}

// Only the current owner's list changes; Attach adds the component to a new owner's list.
void TComponent::SetListenToOwner(bool on) {
  if (on == listensToOwner_) return;
  listensToOwner_ = on;
  if (!owner_) return;
  auto& list = owner_->Extras().listeners;
  if (on)
    list.push_back(this);
  else
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Null, self and a repeat are ignored, so each pair is linked once, from both sides.
void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  auto& watching = Extras().watching;
  if (std::find(watching.begin(), watching.end(), component) != watching.end()) return;
  watching.push_back(component);
  component->Extras().watchers.push_back(this);
}

// Removes both sides of the link; nothing happens when the link is absent.
void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component || !extras_) return;
  auto& watching = extras_->watching;
  auto it = std::find(watching.begin(), watching.end(), component);
  if (it == watching.end()) return;
  watching.erase(it);
  auto& w = component->extras_->watchers;
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

// The owner's own Notification runs first, then each listener.
void TComponent::Announce(TComponent* component, TOperation op) {
  Notification(component, op);
  if (!extras_ || extras_->listeners.empty()) return;
  // A handler may free or add listeners; tell each one that is still here.
  const std::vector<TComponent*> snapshot = extras_->listeners;
  for (TComponent* c : snapshot) {
    const auto& now = extras_->listeners;
    if (std::find(now.begin(), now.end(), c) != now.end()) c->Notification(component, op);
  }
}

// The duplicate check throws before anything changes. A component already owned leaves its old
// owner first, which announces its removal there.
void TComponent::Attach(TComponent* component) {
  if (!component->name_.empty() && FindComponent(component->name_))
    throw EComponentError("A component named " + component->name_ + " already exists");
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  ++listVersion_;
  component->owner_ = this;
  IndexName(component);
  if (component->listensToOwner_) Extras().listeners.push_back(component);
  // A component made while its owner is designed or read is designed or read too.
  if (HasState(csDesigning)) component->SetDesigning(true);
  if (HasState(csLoading)) component->SetLoading(true);
}

// Unlike the constructor path, the insertion is announced at once.
void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->owner_ == this) return;
  Attach(component);
  Announce(component, opInsert);
}

// Does nothing unless this component owns the given one.
void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  // What an owner on its way out owns goes with it: nobody needs telling.
  const bool ownerDying = HasState(csDestroying);
  // An insertion never announced is not announced as a removal either.
  if (component->announcement_) {
    component->announcement_->pending_ = nullptr;
    component->announcement_ = nullptr;
  } else if (!ownerDying) {
    Announce(component, opRemove);
  }
  // Owned components leave last-first when an owner is freed: search from the back.
  auto it = std::find(components_.rbegin(), components_.rend(), component);
  // next(it).base() turns the reverse iterator into a forward one at the same element.
  if (it != components_.rend()) components_.erase(std::next(it).base());
  ++listVersion_;
  if (component->listensToOwner_ && extras_) {
    auto& list = extras_->listeners;
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
  }
  component->owner_ = nullptr;
  if (ownerDying) return;  // its name index goes with it
  UnindexName(component);
  // Siblings laid out inside the removed component lose that link.
  for (TComponent* c : components_)
    if (c->layoutParent_ == component) c->layoutParent_ = nullptr;
  // The field bound to the component must not dangle.
  if (!component->name_.empty() && extras_) {
    auto f = extras_->fields.find(LowerCase(component->name_));
    if (f != extras_->fields.end()) f->second.set(nullptr);
  }
}

// Frees the last one first; Free removes each from components_ through RemoveComponent. Popping
// one that stayed keeps the loop from running forever.
void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    last->Free();
    // Free() detaches it; guard against a component that refused to leave.
    if (!components_.empty() && components_.back() == last) {
      components_.pop_back();
      ++listVersion_;
    }
  }
}

// Keys are lower-cased, so lookups ignore case; publishing a name again replaces the handler.
void TComponent::PublishMethod(const std::string& name, std::any handler) {
  Extras().methods[LowerCase(name)] = std::move(handler);
}

const std::any* TComponent::MethodAddress(const std::string& name) const {
  if (!extras_) return nullptr;
  auto it = extras_->methods.find(LowerCase(name));
  return it == extras_->methods.end() ? nullptr : &it->second;
}

// An empty handler name removes the binding.
void TComponent::SetBoundEventName(const std::string& event, const std::string& handler) {
  if (handler.empty()) {
    if (extras_) extras_->boundEvents.erase(LowerCase(event));
  } else {
    Extras().boundEvents[LowerCase(event)] = handler;
  }
}

std::string TComponent::BoundEventName(const std::string& event) const {
  if (!extras_) return std::string();
  auto it = extras_->boundEvents.find(LowerCase(event));
  return it == extras_->boundEvents.end() ? std::string() : it->second;
}

// Keeps the published spelling for PublishedFieldNames, which lists names in the order of their
// lower-cased keys.
void TComponent::PublishFieldSetter(const std::string& name, std::function<bool(TComponent*)> set) {
  Extras().fields[LowerCase(name)] = {name, std::move(set)};
}

std::vector<std::string> TComponent::PublishedFieldNames() const {
  std::vector<std::string> names;
  if (extras_)
    for (const auto& entry : extras_->fields) names.push_back(entry.second.name);
  return names;
}

// False when no such field is published; throws when the setter refuses the component. Null goes
// to the setter as it is.
bool TComponent::BindField(const std::string& name, TComponent* component) {
  if (!extras_) return false;
  auto it = extras_->fields.find(LowerCase(name));
  if (it == extras_->fields.end()) return false;
  if (!it->second.set(component))
    throw EComponentError("Field " + name + " of " + ClassName() + " cannot hold a " +
                          (component ? component->ClassName() : std::string("nil")));
  return true;
}

// ---------------------------------------------------------------------------
// TStrings

TClass TStrings::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TStrings>("TStrings", TPersistent::StaticClass()).Build();
  return &info;
}

TClass TStringList::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TStringList>("TStringList", TStrings::StaticClass()).Build();
  return &info;
}

// Each change to the strings ends here.
void TStrings::Changed() {
  if (OnChange) OnChange(this);
}

// at() throws out_of_range on a bad index before anything changes or is reported.
void TStrings::SetStrings(int index, const std::string& s) {
  items_.at(index) = s;
  Changed();
}

// Returns the new string's index.
int TStrings::Add(const std::string& s) {
  items_.push_back(s);
  Changed();
  return Count() - 1;
}

// An index equal to Count appends.
void TStrings::Insert(int index, const std::string& s) {
  if (index < 0 || index > Count()) throw std::out_of_range("TStrings::Insert");
  items_.insert(items_.begin() + index, s);
  Changed();
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("TStrings::Delete");
  items_.erase(items_.begin() + index);
  Changed();
}

// An already empty list reports no change.
void TStrings::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

// Case-insensitive; returns the first match.
int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[i], s)) return i;
  return -1;
}

// Every line ends with "\n", the last one included: {"a","b"} gives "a\nb\n".
std::string TStrings::Text() const {
  std::string out;
  for (const auto& s : items_) out += s + "\n";
  return out;
}

// Splits on "\n" and drops one trailing "\r" per line; a final newline adds no empty line.
// "a\r\nb\n" gives {"a","b"}, "a\n\nb" gives {"a","","b"}. Empty text clears the list, and one
// change is reported.
void TStrings::SetText(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  items_ = std::move(lines);
  Changed();
}

// Assigning a list to itself does nothing; otherwise the strings are copied and one change is
// reported.
void TStrings::Assign(const TPersistent* source) {
  if (auto* s = dynamic_cast<const TStrings*>(source)) {
    if (s == this) return;
    items_ = s->items_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------
// TCollection

TClass TCollectionItem::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TCollectionItem>("TCollectionItem", TPersistent::StaticClass()).Build();
  return &info;
}

// An item with a collection joins at its end when it is made.
TCollectionItem::TCollectionItem(TCollection* collection) : collection_(collection) {
  if (collection_) collection_->items_.push_back(this);
}

// Searches from the end, which is where a collection frees items from, then reports the change.
TCollectionItem::~TCollectionItem() {
  if (!collection_) return;
  auto& items = collection_->items_;
  // Searched from the end, where a collection frees its items from.
  auto it = std::find(items.rbegin(), items.rend(), this);
  if (it != items.rend()) items.erase(std::next(it).base());
  collection_->ItemChanged();
}

int TCollectionItem::Index() const {
  if (!collection_) return -1;
  const auto& items = collection_->items_;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::Changed() {
  if (collection_) collection_->ItemChanged();
}

TClass TCollection::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TCollection>("TCollection", TPersistent::StaticClass()).Build();
  return &info;
}

TCollection::TCollection(TClass itemClass, ItemFactory factory)
    : itemClass_(itemClass), factory_(std::move(factory)) {}

// OnChange is dropped and updating_ raised, so deleting the items reports nothing; each item's
// destructor removes it from the list.
TCollection::~TCollection() {
  OnChange = nullptr;
  ++updating_;
  while (!items_.empty()) delete items_.back();
}

// Throws without a factory, naming "?" when no item class is known.
TCollectionItem* TCollection::Add() {
  if (!factory_)
    throw EInvalidOperation("Collection of " +
                            std::string(itemClass_ ? itemClass_->ClassName : "?") +
                            " cannot create items");
  TCollectionItem* item = factory_(this);
  // Items normally join in their constructor (at the end); one made detached
  // joins here.
  if (item && (items_.empty() || items_.back() != item) &&
      std::find(items_.begin(), items_.end(), item) == items_.end()) {
    item->collection_ = this;
    items_.push_back(item);
  }
  ItemChanged();
  return item;
}

// updating_ holds back the reports of each item's removal, so the whole clear reports one change.
void TCollection::Clear() {
  if (items_.empty()) return;
  ++updating_;
  while (!items_.empty()) delete items_.back();
  --updating_;
  ItemChanged();
}

// at() throws out_of_range on a bad index; the item's destructor removes it and reports the
// change.
void TCollection::Delete(int index) {
  delete items_.at(index);
}

// Items are rebuilt while updating_ is raised and the guard restores it, so one change is reported
// at the end.
void TCollection::Assign(const TPersistent* source) {
  if (auto* s = dynamic_cast<const TCollection*>(source)) {
    if (s == this) return;
    {
      TFlagGuard<int> updating(updating_, updating_ + 1);
      while (!items_.empty()) delete items_.back();
      for (TCollectionItem* src : s->items_) Add()->Assign(src);
    }
    ItemChanged();
    return;
  }
  TPersistent::Assign(source);
}

// Reports only when no update is in progress.
void TCollection::ItemChanged() {
  if (updating_ == 0 && OnChange) OnChange(this);
}
