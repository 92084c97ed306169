#include "platform/core/classes.h"

#include <algorithm>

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

void TPersistent::Assign(const TPersistent* source) {
  const std::string from = source ? source->ClassName() : std::string("nil");
  throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

void TPersistent::DefineProperties(TFiler*) {}

// ---------------------------------------------------------------------------
// TComponent

namespace {

bool IsValidIdent(const std::string& s) {
  if (s.empty()) return false;
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!alpha(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

}  // namespace

TClass TComponent::StaticClass() {
  static const TClassInfo info = TClassBuilder<TComponent>("TComponent", TPersistent::StaticClass())
                                     .Creatable()
                                     .String("Name", &TComponent::GetName, &TComponent::SetName)
                                     .Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
                                     .Build();
  return &info;
}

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

TComponent::TComponent(TOwner owner) {
  TComponent* o = owner.Get();
  if (!o) return;
  o->Attach(this);
  const TOwner* origin = owner.Origin();
  origin->pending_ = this;
  announcement_ = origin;
}

TComponent::~TComponent() {
  // Reached by Free() (already detached) or by a plain delete; in the latter
  // case the derived parts are gone, so only the base work is left to do.
  state_ |= csDestroying;
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
  NotifyWatchers();
  for (TComponent* w : watching_)
    w->watchers_.erase(std::remove(w->watchers_.begin(), w->watchers_.end(), this),
                       w->watchers_.end());
  watching_.clear();
}

void TComponent::Free() {
  if (freeing_) return;
  freeing_ = true;
  SetDestroyingTree();
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
  NotifyWatchers();
  delete this;
}

void TComponent::NotifyWatchers() {
  // Each watcher is told once, and the link goes before it is told, so that
  // a handler that unhooks or frees things cannot trip over it.
  while (!watchers_.empty()) {
    TComponent* w = watchers_.back();
    watchers_.pop_back();
    w->watching_.erase(std::remove(w->watching_.begin(), w->watching_.end(), this),
                       w->watching_.end());
    w->Notification(this, opRemove);
  }
}

void TComponent::SetDestroyingTree() {
  state_ |= csDestroying;
  for (TComponent* c : components_) c->SetDestroyingTree();
}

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
  if (!component->name_.empty()) names_[LowerCase(component->name_)] = component;
}

void TComponent::UnindexName(TComponent* component) {
  if (component->name_.empty()) return;
  auto it = names_.find(LowerCase(component->name_));
  if (it != names_.end() && it->second == component) names_.erase(it);
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  const auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto it = names_.find(LowerCase(name));
  return it == names_.end() ? nullptr : it->second;
}

void TComponent::SetDesigning(bool on, bool includeOwned) {
  on ? state_ |= csDesigning : state_ &= ~csDesigning;
  if (includeOwned)
    for (TComponent* c : components_) c->SetDesigning(on, true);
}

void TComponent::Loaded() {
  ClearState(csLoading);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::SetListenToOwner(bool on) {
  if (on == listensToOwner_) return;
  listensToOwner_ = on;
  if (!owner_) return;
  auto& list = owner_->listeners_;
  if (on)
    list.push_back(this);
  else
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(watching_.begin(), watching_.end(), component) != watching_.end()) return;
  watching_.push_back(component);
  component->watchers_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  auto it = std::find(watching_.begin(), watching_.end(), component);
  if (it == watching_.end()) return;
  watching_.erase(it);
  auto& w = component->watchers_;
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

void TComponent::Announce(TComponent* component, TOperation op) {
  Notification(component, op);
  if (listeners_.empty()) return;
  // A handler may free or add listeners; tell each one that is still here.
  const std::vector<TComponent*> snapshot = listeners_;
  for (TComponent* c : snapshot)
    if (std::find(listeners_.begin(), listeners_.end(), c) != listeners_.end())
      c->Notification(component, op);
}

void TComponent::Attach(TComponent* component) {
  if (!component->name_.empty() && FindComponent(component->name_))
    throw EComponentError("A component named " + component->name_ + " already exists");
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  ++listVersion_;
  component->owner_ = this;
  IndexName(component);
  if (component->listensToOwner_) listeners_.push_back(component);
  // A component made while its owner is designed or read is designed or read too.
  if (HasState(csDesigning)) component->SetDesigning(true);
  if (HasState(csLoading)) component->SetLoading(true);
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->owner_ == this) return;
  Attach(component);
  Announce(component, opInsert);
}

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
  if (it != components_.rend()) components_.erase(std::next(it).base());
  ++listVersion_;
  UnindexName(component);
  if (component->listensToOwner_)
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), component),
                     listeners_.end());
  component->owner_ = nullptr;
  if (ownerDying) return;
  for (TComponent* c : components_)
    if (c->layoutParent_ == component) c->layoutParent_ = nullptr;
  // The field bound to the component must not dangle.
  if (!component->name_.empty()) {
    auto f = fields_.find(LowerCase(component->name_));
    if (f != fields_.end()) f->second(nullptr);
  }
}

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

void TComponent::PublishMethod(const std::string& name, std::any handler) {
  methods_[LowerCase(name)] = std::move(handler);
}

const std::any* TComponent::MethodAddress(const std::string& name) const {
  auto it = methods_.find(LowerCase(name));
  return it == methods_.end() ? nullptr : &it->second;
}

void TComponent::SetBoundEventName(const std::string& event, const std::string& handler) {
  if (handler.empty())
    boundEvents_.erase(LowerCase(event));
  else
    boundEvents_[LowerCase(event)] = handler;
}

std::string TComponent::BoundEventName(const std::string& event) const {
  auto it = boundEvents_.find(LowerCase(event));
  return it == boundEvents_.end() ? std::string() : it->second;
}

bool TComponent::BindField(const std::string& name, TComponent* component) {
  auto it = fields_.find(LowerCase(name));
  if (it == fields_.end()) return false;
  if (!it->second(component))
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

void TStrings::Changed() {
  if (OnChange) OnChange(this);
}

void TStrings::SetStrings(int index, const std::string& s) {
  items_.at(index) = s;
  Changed();
}

int TStrings::Add(const std::string& s) {
  items_.push_back(s);
  Changed();
  return Count() - 1;
}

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

void TStrings::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[i], s)) return i;
  return -1;
}

std::string TStrings::Text() const {
  std::string out;
  for (const auto& s : items_) out += s + "\n";
  return out;
}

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

TCollectionItem::TCollectionItem(TCollection* collection) : collection_(collection) {
  if (collection_) collection_->items_.push_back(this);
}

TCollectionItem::~TCollectionItem() {
  if (!collection_) return;
  auto& items = collection_->items_;
  auto it = std::find(items.begin(), items.end(), this);
  if (it != items.end()) items.erase(it);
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

TCollection::~TCollection() {
  OnChange = nullptr;
  ++updating_;
  while (!items_.empty()) delete items_.back();
}

TCollectionItem* TCollection::Add() {
  if (!factory_)
    throw EInvalidOperation("Collection of " +
                            std::string(itemClass_ ? itemClass_->ClassName : "?") +
                            " cannot create items");
  TCollectionItem* item = factory_(this);
  // Items normally join in their constructor; one made detached joins here.
  if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) {
    item->collection_ = this;
    items_.push_back(item);
  }
  ItemChanged();
  return item;
}

void TCollection::Clear() {
  if (items_.empty()) return;
  ++updating_;
  while (!items_.empty()) delete items_.back();
  --updating_;
  ItemChanged();
}

void TCollection::Delete(int index) {
  delete items_.at(index);
}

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

void TCollection::ItemChanged() {
  if (updating_ == 0 && OnChange) OnChange(this);
}
