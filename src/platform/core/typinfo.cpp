/*
 * Type information is a chain of TClassInfo records linked by Parent. Property look-ups walk from
 * a class up through its ancestors, comparing names without regard to case. The Get/Set accessors
 * check the property's Kind and that the needed std::function is set, throwing EPropertyError
 * otherwise. Two process-wide maps, both keyed by lower-cased name, hold the integer identifiers
 * per type name and the classes the layout reader may create.
 */
#include "platform/core/typinfo.h"

#include <cstdint>
#include <map>

#include "platform/core/classes.h"

bool TClassInfo::InheritsFrom(TClass other) const {
  // A null other never matches, since the loop stops before c becomes null.
  for (TClass c = this; c; c = c->Parent)
    if (c == other) return true;
  return false;
}

std::vector<const TPropInfo*> TClassInfo::Properties() const {
  std::vector<const TPropInfo*> out;
  // Building the ancestors' list first keeps the order ancestors first. A replaced property keeps
  // its ancestor's position: if a parent has Caption and Left and a child republishes Caption, the
  // child's Caption stays at index 0.
  if (Parent) out = Parent->Properties();
  for (const TPropInfo& p : OwnProps) {
    // A property published again by a descendant takes its ancestor's place.
    bool replaced = false;
    for (const TPropInfo*& q : out)
      if (SameText(q->Name, p.Name)) {
        q = &p;
        replaced = true;
        break;
      }
    if (!replaced) out.push_back(&p);
  }
  return out;
}

const TPropInfo* GetPropInfo(TClass cls, const std::string& name) {
  // Searching the class's own properties before its parent's means a republished property is found
  // in its most derived form.
  for (TClass c = cls; c; c = c->Parent)
    for (const TPropInfo& p : c->OwnProps)
      if (SameText(p.Name, name)) return &p;
  return nullptr;
}

const TPropInfo* GetPropInfo(const TObject* obj, const std::string& name) {
  return obj ? GetPropInfo(obj->ClassType(), name) : nullptr;
}

std::vector<const TPropInfo*> GetPropList(TClass cls) {
  std::vector<const TPropInfo*> out;
  if (!cls) return out;
  for (const TPropInfo* p : cls->Properties())
    if (p->Kind == tkClass) out.push_back(p);
  return out;
}

std::vector<const TPropInfo*> GetPropList(const TObject* obj) {
  return GetPropList(obj ? obj->ClassType() : nullptr);
}

namespace {

void Require(bool ok, const TPropInfo* prop, const char* what) {
  // Builds messages such as "Property Font is read-only".
  if (!ok) throw EPropertyError("Property " + prop->Name + " " + what);
}

}  // namespace

int64_t GetOrdProp(const TObject* obj, const TPropInfo* prop) {
  if (prop->Kind == tkClass) {
    Require(static_cast<bool>(prop->GetObj), prop, "cannot be read");
    // The object's address is returned as an integer; SetOrdProp turns it back into a pointer.
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(prop->GetObj(obj)));
  }
  Require(prop->Kind != tkString && prop->Kind != tkMethod, prop, "is not ordinal");
  Require(static_cast<bool>(prop->GetOrd), prop, "cannot be read");
  return prop->GetOrd(obj);
}

void SetOrdProp(TObject* obj, const TPropInfo* prop, int64_t value) {
  if (prop->Kind == tkClass) {
    // Routed through SetObjectProp, so a class property without a setter raises "is read-only"
    // here too.
    SetObjectProp(obj, prop, reinterpret_cast<TObject*>(static_cast<intptr_t>(value)));
    return;
  }
  Require(prop->Kind != tkString && prop->Kind != tkMethod, prop, "is not ordinal");
  Require(static_cast<bool>(prop->SetOrd), prop, "is read-only");
  prop->SetOrd(obj, value);
}

TObject* GetObjectProp(const TObject* obj, const TPropInfo* prop) {
  Require(prop->Kind == tkClass, prop, "is not an object");
  Require(static_cast<bool>(prop->GetObj), prop, "cannot be read");
  return prop->GetObj(obj);
}

void SetObjectProp(TObject* obj, const TPropInfo* prop, TObject* value) {
  Require(prop->Kind == tkClass, prop, "is not an object");
  Require(static_cast<bool>(prop->SetObj), prop, "is read-only");
  prop->SetObj(obj, value);
}

std::string GetStrProp(const TObject* obj, const TPropInfo* prop) {
  Require(prop->Kind == tkString && prop->GetStr, prop, "is not a readable string");
  return prop->GetStr(obj);
}

void SetStrProp(TObject* obj, const TPropInfo* prop, const std::string& value) {
  Require(prop->Kind == tkString && prop->SetStr, prop, "is not a writable string");
  prop->SetStr(obj, value);
}

std::string GetEnumName(const TPropInfo* prop, int64_t value) {
  // Any value outside the identifier list, including a negative one, gives an empty name.
  if (value < 0 || value >= static_cast<int64_t>(prop->Names.size())) return std::string();
  return prop->Names[static_cast<size_t>(value)];
}

int GetEnumValue(const TPropInfo* prop, const std::string& name) {
  for (size_t i = 0; i < prop->Names.size(); ++i)
    if (SameText(prop->Names[i], name)) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------------------
// Integer identifiers

namespace {

using IdentTable = std::vector<std::pair<std::string, int64_t>>;

std::map<std::string, IdentTable>& IdentTables() {
  static std::map<std::string, IdentTable> tables;  // key: lower-cased type name
  return tables;
}

}  // namespace

void RegisterIntegerIdents(const std::string& typeName, const IdentTable& idents) {
  // operator[] creates the table on the first registration of a type.
  IdentTable& table = IdentTables()[LowerCase(typeName)];
  for (const auto& id : idents) {
    int64_t existing;
    // An identifier already known for this type, whether from an earlier call or earlier in this
    // list, is skipped. The first value registered for a name therefore wins.
    if (!IdentToInt(typeName, id.first, &existing)) table.push_back(id);
  }
}

bool IdentToInt(const std::string& typeName, const std::string& ident, int64_t* value) {
  auto it = IdentTables().find(LowerCase(typeName));
  if (it == IdentTables().end()) return false;
  for (const auto& id : it->second)
    if (SameText(id.first, ident)) {
      *value = id.second;
      return true;
    }
  return false;
}

bool IntToIdent(const std::string& typeName, int64_t value, std::string* ident) {
  auto it = IdentTables().find(LowerCase(typeName));
  if (it == IdentTables().end()) return false;
  // When several identifiers share a value, the one registered first is returned.
  for (const auto& id : it->second)
    if (id.second == value) {
      *ident = id.first;
      return true;
    }
  return false;
}

// ---------------------------------------------------------------------------
// Class registry

namespace {

std::map<std::string, TClass>& Registry() {
  static std::map<std::string, TClass> classes;  // key: lower-cased class name
  return classes;
}

}  // namespace

void RegisterClass(TClass cls) {
  if (!cls) return;
  // Registering the same class again only reassigns it. A different class whose name matches
  // without regard to case throws, and the class already registered stays in place.
  TClass& slot = Registry()[LowerCase(cls->ClassName)];
  if (slot && slot != cls)
    throw EComponentError("A class named " + cls->ClassName + " already exists");
  slot = cls;
}

TClass FindClass(const std::string& name) {
  auto it = Registry().find(LowerCase(name));
  return it == Registry().end() ? nullptr : it->second;
}
