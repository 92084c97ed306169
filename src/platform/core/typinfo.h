#pragma once
// Run-time type information: one TClassInfo per class, holding its name, its
// parent class, a factory and its published properties in declaration order.
// The layout reader and writer and the form-scaling component use only this.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class TObject;
class TComponent;
struct TClassInfo;
using TClass = const TClassInfo*;
// The object as a T when its class is T or derives from it, else null
// (defined with TObject).
template <class T, class From>
T* ClassCast(From* object);

enum TTypeKind { tkInteger, tkEnumeration, tkString, tkSet, tkClass, tkMethod };

// A published property. Booleans are enumerations named "Boolean" with the
// identifiers False and True. Sets are bit masks over the identifiers in Names.
struct TPropInfo {
  std::string Name;
  TTypeKind Kind = tkInteger;
  std::string TypeName;            // "Integer", "Boolean", "TAlign", "TFont", "TNotifyEvent"...
  std::vector<std::string> Names;  // enumeration or set element identifiers, in order
  std::optional<int64_t> Default;  // ordinal default; the writer skips equal values
  bool AlwaysStored = false;       // written whatever its value (no stored default)
  bool NotStored = false;          // never written (derived values such as a font's Size)
  // Written only where this says so: a value that, read back, would not give
  // the object it came from (empty: always, subject to the default).
  std::function<bool(const TObject*)> Stored;
  // Integers a layout may give; the reader refuses others with the line. Geometry
  // and counts have one, so that a stored number cannot overflow or exhaust memory.
  std::optional<std::pair<int64_t, int64_t>> Range;

  // Ordinal access: integer, enumeration, Boolean, set (bit i = Names[i]).
  std::function<int64_t(const TObject*)> GetOrd;
  std::function<void(TObject*, int64_t)> SetOrd;
  // Strings.
  std::function<std::string(const TObject*)> GetStr;
  std::function<void(TObject*, const std::string&)> SetStr;
  // Class-typed: the property's object, and assignment through its own setter
  // (which copies the value, as a font or bitmap setter does).
  std::function<TObject*(const TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  // Events: the handler comes as a std::any holding the event's std::function.
  std::function<void(TObject*, const std::any&)> SetMethod;
  std::function<bool(const TObject*)> HasMethod;
};

struct TClassInfo {
  std::string ClassName;
  TClass Parent = nullptr;
  // Creates an instance with the given owner; empty for abstract classes.
  std::function<TComponent*(TComponent* owner)> Create;
  std::vector<TPropInfo> OwnProps;

  bool InheritsFrom(TClass other) const;  // is or descends from
  // All published properties, ancestors first, in declaration order.
  std::vector<const TPropInfo*> Properties() const;
};

// Look-ups by name ignore case. Both return nullptr when there is no such property.
const TPropInfo* GetPropInfo(TClass cls, const std::string& name);
const TPropInfo* GetPropInfo(const TObject* obj, const std::string& name);
// The class-typed published properties, in type-information order.
std::vector<const TPropInfo*> GetPropList(TClass cls);
std::vector<const TPropInfo*> GetPropList(const TObject* obj);

// Ordinal access; on a class-typed property GetOrdProp gives the object's
// address and SetOrdProp assigns the object at that address through the setter.
int64_t GetOrdProp(const TObject* obj, const TPropInfo* prop);
void SetOrdProp(TObject* obj, const TPropInfo* prop, int64_t value);
TObject* GetObjectProp(const TObject* obj, const TPropInfo* prop);
void SetObjectProp(TObject* obj, const TPropInfo* prop, TObject* value);
std::string GetStrProp(const TObject* obj, const TPropInfo* prop);
void SetStrProp(TObject* obj, const TPropInfo* prop, const std::string& value);
std::string GetEnumName(const TPropInfo* prop, int64_t value);
int GetEnumValue(const TPropInfo* prop, const std::string& name);  // -1 if unknown; ignores case

// Identifiers an integer type accepts in layouts (colours such as clBtnFace,
// character sets such as DEFAULT_CHARSET), keyed by the property's type name.
// Registering a type again adds to its identifiers.
void RegisterIntegerIdents(const std::string& typeName,
                           const std::vector<std::pair<std::string, int64_t>>& idents);
bool IdentToInt(const std::string& typeName, const std::string& ident,
                int64_t* value);  // ignores case
bool IntToIdent(const std::string& typeName, int64_t value, std::string* ident);

// Class registry: the layout reader creates components by class name.
void RegisterClass(TClass cls);
TClass FindClass(const std::string& name);  // nullptr if not registered; ignores case

// Builds a class's type information. Used inside T::StaticClass():
//
//   TClass TLabel::StaticClass() {
//     static const TClassInfo info = TClassBuilder<TLabel>("TLabel",
//     TGraphicControl::StaticClass())
//         .Creatable()
//         .String("Caption", &TLabel::Caption, &TLabel::SetCaption)
//         .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
//         .Build();
//     return &info;
//   }
template <class T>
class TClassBuilder {
 public:
  TClassBuilder(std::string name, TClass parent) {
    info_.ClassName = std::move(name);
    info_.Parent = parent;
  }

  TClassBuilder& Creatable() {
    info_.Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
    return *this;
  }

  template <class V>
  TClassBuilder& Int(const std::string& name, V (T::*get)() const, void (T::*set)(V),
                     std::optional<int64_t> def = std::nullopt) {
    TPropInfo p = Base(name, tkInteger, "Integer");
    p.Default = def;
    p.GetOrd = [get](const TObject* o) {
      return static_cast<int64_t>((static_cast<const T*>(o)->*get)());
    };
    p.SetOrd = [set](TObject* o, int64_t v) { (static_cast<T*>(o)->*set)(static_cast<V>(v)); };
    return Add(std::move(p));
  }

  TClassBuilder& Bool(const std::string& name, bool (T::*get)() const, void (T::*set)(bool),
                      std::optional<bool> def = std::nullopt) {
    TPropInfo p = Base(name, tkEnumeration, "Boolean");
    p.Names = {"False", "True"};
    if (def) p.Default = *def ? 1 : 0;
    p.GetOrd = [get](const TObject* o) -> int64_t {
      return (static_cast<const T*>(o)->*get)() ? 1 : 0;
    };
    p.SetOrd = [set](TObject* o, int64_t v) { (static_cast<T*>(o)->*set)(v != 0); };
    return Add(std::move(p));
  }

  // An enumeration stored by its identifiers, given in the order of its values.
  template <class E>
  TClassBuilder& Enum(const std::string& name, const std::string& typeName,
                      std::vector<std::string> ids, E (T::*get)() const, void (T::*set)(E),
                      std::optional<std::common_type_t<E>> def = std::nullopt) {
    TPropInfo p = Base(name, tkEnumeration, typeName);
    p.Names = std::move(ids);
    if (def) p.Default = static_cast<int64_t>(*def);
    p.GetOrd = [get](const TObject* o) {
      return static_cast<int64_t>((static_cast<const T*>(o)->*get)());
    };
    p.SetOrd = [set](TObject* o, int64_t v) { (static_cast<T*>(o)->*set)(static_cast<E>(v)); };
    return Add(std::move(p));
  }

  // A set held as a bit mask: bit i is the element Names[i].
  template <class S>
  TClassBuilder& Set(const std::string& name, const std::string& typeName,
                     std::vector<std::string> ids, S (T::*get)() const, void (T::*set)(S),
                     std::optional<int64_t> def = std::nullopt) {
    TPropInfo p = Base(name, tkSet, typeName);
    p.Names = std::move(ids);
    p.Default = def;
    p.GetOrd = [get](const TObject* o) {
      return static_cast<int64_t>((static_cast<const T*>(o)->*get)());
    };
    p.SetOrd = [set](TObject* o, int64_t v) { (static_cast<T*>(o)->*set)(static_cast<S>(v)); };
    return Add(std::move(p));
  }

  TClassBuilder& String(const std::string& name, std::string (T::*get)() const,
                        void (T::*set)(const std::string&)) {
    TPropInfo p = Base(name, tkString, "string");
    p.GetStr = [get](const TObject* o) { return (static_cast<const T*>(o)->*get)(); };
    p.SetStr = [set](TObject* o, const std::string& v) { (static_cast<T*>(o)->*set)(v); };
    return Add(std::move(p));
  }

  // A class-typed property; typeName is the declared type ("TFont", "TBitmap",
  // "TStrings", "TPicture", "TMenuItem"...). The setter takes the declared type.
  template <class C>
  TClassBuilder& Object(const std::string& name, const std::string& typeName, C* (T::*get)() const,
                        void (T::*set)(C*)) {
    TPropInfo p = Base(name, tkClass, typeName);
    p.GetObj = [get](const TObject* o) -> TObject* { return (static_cast<const T*>(o)->*get)(); };
    if (set)
      p.SetObj = [set](TObject* o, TObject* v) { (static_cast<T*>(o)->*set)(ClassCast<C>(v)); };
    return Add(std::move(p));
  }

  // An event held in a std::function member; typeName names the event type
  // ("TNotifyEvent", "TCloseQueryEvent", ...), F is its std::function type.
  template <class F>
  TClassBuilder& Event(const std::string& name, const std::string& typeName, F T::*field) {
    TPropInfo p = Base(name, tkMethod, typeName);
    p.SetMethod = [field, name](TObject* o, const std::any& h) {
      const F* f = std::any_cast<F>(&h);
      if (!f) throw std::bad_any_cast();
      static_cast<T*>(o)->*field = *f;
    };
    p.HasMethod = [field](const TObject* o) {
      return static_cast<bool>(static_cast<const T*>(o)->*field);
    };
    return Add(std::move(p));
  }

  // Renames the last property's type ("TColor" for an Int), so that the
  // identifiers registered for that type are accepted and written.
  TClassBuilder& OfType(const std::string& typeName) {
    info_.OwnProps.back().TypeName = typeName;
    return *this;
  }

  // Limits what a layout may give the last property.
  TClassBuilder& Range(int64_t lo, int64_t hi) {
    info_.OwnProps.back().Range = std::make_pair(lo, hi);
    return *this;
  }

  // Marks the last property as written whatever its value.
  TClassBuilder& AlwaysStored() {
    info_.OwnProps.back().AlwaysStored = true;
    return *this;
  }

  // Marks the last property as never written.
  TClassBuilder& NotStored() {
    info_.OwnProps.back().NotStored = true;
    return *this;
  }

  // Writes the last property only where pred holds for the object.
  TClassBuilder& StoredWhen(std::function<bool(const T*)> pred) {
    info_.OwnProps.back().Stored = [pred = std::move(pred)](const TObject* o) {
      return pred(static_cast<const T*>(o));
    };
    return *this;
  }

  TClassBuilder& Add(TPropInfo p) {
    info_.OwnProps.push_back(std::move(p));
    return *this;
  }

  TClassInfo Build() { return std::move(info_); }

 private:
  static TPropInfo Base(const std::string& name, TTypeKind kind, const std::string& typeName) {
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    p.TypeName = typeName;
    return p;
  }
  TClassInfo info_;
};

// Declares a class's type information inside its body.
#define QV_DECLARE_CLASS(Name)        \
 public:                              \
  static TClass StaticClass();        \
  TClass ClassType() const override { \
    return StaticClass();             \
  }
