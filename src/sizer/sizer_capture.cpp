// Layout records (bounds, font and bitmap copies, grid sizes), the ignore
// list and putting the captured layout back.
#include <algorithm>
#include <exception>
#include <unordered_map>

#include "platform/controls/grids.h"
#include "platform/controls/stdctrls.h"
#include "sizer/sizer.h"
#include "sizer/sizer_p.h"

namespace {

// Linear scan in capture order; the first copy whose name matches, ignoring case, wins.
template <class T>
T* FindCopy(const TSizerAttribute::TNamedCopies<T>& copies, const std::string& property) {
  for (const auto& [name, copy] : copies)
    if (SameText(name, property)) return copy.get();
  return nullptr;
}

// Each value through its own property, as the class stores it.
template <class T>
void AssignBackCopies(TControl* control, const TSizerAttribute::TNamedCopies<T>& copies) {
  // Entries whose property is missing, not of class kind, or whose current object is not a T are
  // skipped. Each of the rest has the captured values assigned into its current object, which then
  // goes back through the property.
  for (const auto& [name, copy] : copies) {
    const TPropInfo* prop = GetPropInfo(control, name);
    if (!prop || prop->Kind != tkClass) continue;
    auto* current = ClassCast<T>(GetObjectProp(control, prop));
    if (!current) continue;
    current->Assign(copy.get());
    SetObjectProp(control, prop, current);
  }
}

}  // namespace

// The first call for a class scans its property list and caches the result. References handed out
// stay valid, since an unordered_map does not move its elements when it grows.
const TFontAndBitmapProps& FontAndBitmapProps(TClass cls) {
  static std::unordered_map<TClass, TFontAndBitmapProps> cache;
  auto it = cache.find(cls);
  if (it != cache.end()) return it->second;
  TFontAndBitmapProps props;
  // Exactly these two declared types: descendants and pictures are not ours
  // to re-render.
  for (const TPropInfo* prop : GetPropList(cls)) {
    if (prop->TypeName == "TFont") props.Fonts.push_back(prop);
    if (prop->TypeName == "TBitmap") props.Bitmaps.push_back(prop);
  }
  return cache.emplace(cls, std::move(props)).first->second;
}

TBitmap* TSizerAttribute::FindBitmap(const std::string& property) const {
  return FindCopy(Bitmaps, property);
}

TFont* TSizerAttribute::FindFont(const std::string& property) const {
  return FindCopy(Fonts, property);
}

// An unnamed component gets its class name, its index in its owner and the owner's name. An
// unnamed TButton at ComponentIndex 3 owned by Form1 gives TButton3Form1; with no owner the last
// part is empty.
std::string TSizer::ControlKey(const TComponent* component) {
  if (!component->Name().empty()) return component->Name();
  const std::string owner = component->Owner() ? component->Owner()->Name() : std::string();
  return component->ClassName() + IntToStr(component->ComponentIndex()) + owner;
}

// A named component's key is its name, compared without copying it.
bool TSizer::KeyMatches(const std::string& key, const TComponent* component) {
  // The compare ignores case, so a record keyed Button1 matches a control named button1. An
  // unnamed control has its generated key rebuilt on every compare.
  const std::string& name = component->Name();
  return SameText(key, name.empty() ? ControlKey(component) : name);
}

const TSizerAttribute* TSizer::FindAttribute(const TControl* control) const {
  auto it = attributeIndex_.find(control);
  if (it == attributeIndex_.end()) return nullptr;
  // A record whose key no longer names this control (renamed, or a generated
  // key that moved with ComponentIndex) is never applied to it.
  for (TSizerAttribute* record : it->second)
    if (KeyMatches(record->Key, control)) return record;
  return nullptr;
}

TSizerAttribute* TSizer::MutableAttribute(const TControl* control) {
  // The record is held in attributes_ as a non-const object, so writes through this pointer change
  // the stored record.
  return const_cast<TSizerAttribute*>(FindAttribute(control));
}

// Does nothing without an owner control. Otherwise it notes the client size and every record's
// bounds of now. CaptureLayout compares that client size to decide whether earlier captures carry
// over.
void TSizer::RecordPlacements() {
  auto* window = OwnerControl();
  if (!window) return;
  placedClientWidth_ = window->ClientWidth();
  placedClientHeight_ = window->ClientHeight();
  for (const auto& record : attributes_) {
    record->Placed = record->Control->BoundsRect();
    record->PlacedKnown = true;
  }
}

// The index takes the raw pointer before the record moves into the vector. Moving a unique_ptr
// leaves the record in place, so that pointer stays good.
void TSizer::AddAttribute(std::unique_ptr<TSizerAttribute> record) {
  attributeIndex_[record->Control].push_back(record.get());
  attributes_.push_back(std::move(record));
}

void TSizer::DropAttributesOf(const TComponent* control) {
  const auto entry = attributeIndex_.find(control);
  if (entry == attributeIndex_.end()) return;
  // Erase-remove keeps the other records in capture order. A control with no index entry has no
  // records, because AddAttribute fills both together.
  attributeIndex_.erase(entry);
  attributes_.erase(std::remove_if(attributes_.begin(), attributes_.end(),
                                   [control](const std::unique_ptr<TSizerAttribute>& r) {
                                     return r->Control == control;
                                   }),
                    attributes_.end());
}

void TSizer::ClearAttributes() {
  attributeIndex_.clear();
  attributes_.clear();
}

// Properties are found by name, so any class with AutoSize or ParentFont is covered. Windowed
// controls' children are walked depth first.
void TSizer::PrepareControls(TControl* control) {
  // Labels keep sizing themselves to their text; everything else takes the
  // size the passes give it.
  if (const TPropInfo* autoSize = GetPropInfo(control, "autosize"))
    if (!control->Is<TLabel>()) SetOrdProp(control, autoSize, 0);
  // ParentFont is turned off only under OverrideParentFont; otherwise each control keeps its own
  // setting.
  if (const TPropInfo* parentFont = GetPropInfo(control, "parentfont"))
    if (overrideParentFont_) SetOrdProp(control, parentFont, 0);
  if (auto* window = ClassCast<TWinControl>(control))
    for (int i = 0; i < window->ControlCount(); ++i) PrepareControls(window->Controls(i));
}

void TSizer::CaptureLayout() {
  // The old records are set aside while the whole tree is captured again from the owner window.
  // They carry over only if the client size still equals the one RecordPlacements last noted;
  // otherwise they are freed.
  std::vector<std::unique_ptr<TSizerAttribute>> previous = std::move(attributes_);
  ClearAttributes();
  auto* window = OwnerControl();
  if (window) CaptureControl(window, true);
  // A control that stayed where the passes put it for this very client area
  // goes on being placed from the capture it came from.
  if (!window || window->ClientWidth() != placedClientWidth_ ||
      window->ClientHeight() != placedClientHeight_)
    previous.clear();
  std::unordered_map<const TControl*, std::unique_ptr<TSizerAttribute>*> earlier;
  // Only each control's first earlier record counts, matching FindAttribute's first-match rule.
  for (auto& record : previous)
    if (record->Control && !earlier.count(record->Control)) earlier[record->Control] = &record;
  for (const auto& record : attributes_) {
    auto it = earlier.find(record->Control);
    if (it == earlier.end()) continue;
    std::unique_ptr<TSizerAttribute>& old = *it->second;
    // A null entry was already passed on. A renamed control, or one that ProgramMoves reports
    // moved on either axis, starts fresh from this capture.
    if (!old || !KeyMatches(old->Key, record->Control) || ProgramMoves(*old, record->Control))
      continue;
    // Origins stay one level deep. With design capture A, a capture B after the fit gets Origin A,
    // and a later capture C takes A from B, not B itself. Whatever is not passed on is freed with
    // previous on return.
    record->Origin = old->Origin ? std::move(old->Origin) : std::move(old);
  }
  RecordPlacements();
  layoutCaptured_ = true;
}

void TSizer::CaptureControl(TControl* control, bool recurse) {
  // A control with an owner that OwnedByForm rejects, and that is not a TForm, gets its generated
  // key if it has no name. If unaligned, it goes on the ignore list, as itself or by class per
  // ExceptionAction. It is still recorded below.
  if (control->Owner() && !OwnedByForm(control) && !control->Is<TForm>()) {
    if (control->Name().empty()) control->SetName(ControlKey(control));
    if (control->Align() == alNone) {
      if (exceptionAction_ == eaIgnoreClass)
        IgnoreClass(control->ClassType());
      else if (exceptionAction_ == eaIgnoreControl)
        IgnoreControl(control);
    }
  }

  auto record = std::make_unique<TSizerAttribute>();
  record->Top = control->Top();
  record->Left = control->Left();
  record->Height = control->Height();
  record->Width = control->Width();
  record->Key = ControlKey(control);
  record->Control = control;
  if (auto* window = OwnerControl()) {
    record->RefClientWidth = record->CopyClientWidth = window->ClientWidth();
    record->RefClientHeight = record->CopyClientHeight = window->ClientHeight();
  }
  // Each TFont and TBitmap property that holds an object gets a stored copy under its property
  // name; one holding none gets no entry.
  const TFontAndBitmapProps& props = FontAndBitmapProps(control->ClassType());
  for (const TPropInfo* prop : props.Fonts) {
    if (auto* font = ClassCast<TFont>(GetObjectProp(control, prop))) {
      auto copy = std::make_unique<TFont>();
      copy->Assign(font);
      record->Fonts.emplace_back(prop->Name, std::move(copy));
    }
  }
  for (const TPropInfo* prop : props.Bitmaps) {
    if (auto* bitmap = ClassCast<TBitmap>(GetObjectProp(control, prop))) {
      auto copy = std::make_unique<TBitmap>();
      copy->Assign(bitmap);
      record->Bitmaps.emplace_back(prop->Name, std::move(copy));
    }
  }

  bool keep = true;
  if (auto* grid = ClassCast<TCustomGrid>(control)) {
    // Any std::exception here, including an out-of-range .at(), drops the whole record; the grid's
    // children are still visited.
    try {
      // If either axis sizes all, both arrays get the current counts filled with defaults. For
      // example, 5 columns and 3 rows under gcSizeByDefaults and grSizeAllRows give five default
      // widths plus DefaultColWidth, and three real row heights.
      if (gridRowSizing_ == grSizeAllRows || gridColumnSizing_ == gcSizeAllColumns) {
        record->HasGridSizes = true;
        record->ColWidths.assign(grid->ColCount(), grid->DefaultColWidth());
        record->RowHeights.assign(grid->RowCount(), grid->DefaultRowHeight());
      }
      if (gridColumnSizing_ == gcSizeAllColumns)
        for (int i = 0; i < grid->ColCount(); ++i) record->ColWidths.at(i) = grid->ColWidths(i);
      else if (gridColumnSizing_ == gcSizeByDefaults)
        record->DefaultColWidth = grid->DefaultColWidth();
      if (gridRowSizing_ == grSizeAllRows)
        for (int i = 0; i < grid->RowCount(); ++i) record->RowHeights.at(i) = grid->RowHeights(i);
      else if (gridRowSizing_ == grSizeByDefaults)
        record->DefaultRowHeight = grid->DefaultRowHeight();
    } catch (const std::exception&) {
      // A grid that cannot be captured is left out (neither stretched nor
      // restored); the rest of the capture goes on.
      keep = false;
    }
  }
  // A dropped grid gets neither a record nor a free notification, so no lookup or restore finds
  // it.
  if (keep) {
    // Its owner tells us nothing when it goes; the control itself will.
    if (control->Owner() && !OwnedByForm(control)) FreeNotification(control);
    AddAttribute(std::move(record));
  }

  // Children come after their parent, so the owner window's record is first in attributes_.
  if (recurse)
    if (auto* window = ClassCast<TWinControl>(control))
      for (int i = 0; i < window->ControlCount(); ++i) CaptureControl(window->Controls(i), true);
}

void TSizer::IgnoreClass(TClass cls) {
  for (const auto& e : exceptionList_)
    if (e->ByClass && e->ControlClass == cls) return;
  auto entry = std::make_unique<TSizerException>();
  entry->ByClass = true;
  entry->ControlClass = cls;
  exceptionList_.push_back(std::move(entry));
}

void TSizer::IgnoreControl(TControl* control) {
  for (const auto& e : exceptionList_)
    if (!e->ByClass && e->Control == control) return;
  auto entry = std::make_unique<TSizerException>();
  entry->ByClass = false;
  entry->Control = control;
  entry->ControlClass = control->ClassType();
  exceptionList_.push_back(std::move(entry));
}

bool TSizer::IsIgnored(const TComponent* component) const {
  for (const auto& e : exceptionList_) {
    if (e->ByClass ? e->ControlClass == component->ClassType() : e->Control == component)
      return true;
  }
  return false;
}

void TSizer::RestoreLayout() {
  // ssRestoring asks no BeforeSize, so this always goes ahead. OnResize is cleared before sizes
  // are set, so no handler there runs during the restore.
  ChangeState(ssRestoring);
  auto* window = OwnerControl();
  if (window) {
    window->OnResize = nullptr;
    RestoreControl(window);
  }
  RecordPlacements();
  ResetLastSize();
  ChangeState(ssIdle);
}

void TSizer::RestoreControl(TControl* control) {
  const TSizerAttribute* record = FindAttribute(control);
  // A control without a matching record is skipped together with all its children.
  if (!record) return;
  // The window gets its captured size back but keeps its position.
  const bool isForm = control->Is<TForm>();
  // Bounds come from this record, not its Origin. A value below zero counts as unrecorded, so a
  // control captured at a negative Top or Left keeps its position.
  if (record->Top >= 0 && !isForm) control->SetTop(record->Top);
  if (record->Left >= 0 && !isForm) control->SetLeft(record->Left);
  if (record->Height >= 0) control->SetHeight(record->Height);
  if (record->Width >= 0) control->SetWidth(record->Width);

  auto* grid = ClassCast<TCustomGrid>(control);
  if (grid && record->HasGridSizes) {
    // The sizing settings of now decide, not those of the capture.
    if (gridColumnSizing_ == gcSizeAllColumns) {
      // Only columns present both now and in the capture are set: 5 captured widths and 3 columns
      // now set columns 0 to 2.
      const int n = std::min<int>(grid->ColCount(), static_cast<int>(record->ColWidths.size()));
      for (int i = 0; i < n; ++i) grid->SetColWidths(i, record->ColWidths[i]);
    } else if (gridColumnSizing_ == gcSizeByDefaults) {
      grid->SetDefaultColWidth(record->DefaultColWidth);
    }
    if (gridRowSizing_ == grSizeAllRows) {
      const int n = std::min<int>(grid->RowCount(), static_cast<int>(record->RowHeights.size()));
      for (int i = 0; i < n; ++i) grid->SetRowHeights(i, record->RowHeights[i]);
    } else if (gridRowSizing_ == grSizeByDefaults) {
      grid->SetDefaultRowHeight(record->DefaultRowHeight);
    }
  }

  AssignBackCopies(control, record->Bitmaps);
  AssignBackCopies(control, record->Fonts);

  if (auto* window = ClassCast<TWinControl>(control))
    for (int i = 0; i < window->ControlCount(); ++i) RestoreControl(window->Controls(i));
}
