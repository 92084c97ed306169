/*
 * Turns a text layout into a live component tree and writes a tree back out as that text. Reading
 * goes through ReadLayout, which tokenizes the text and hands it to TLayoutParser. The parser
 * descends object by object: it creates each child owned by the root, attaches it through the
 * registered parent hooks, binds it to a field and sets its properties. References to other
 * components by name are queued and resolved only after the whole text is read. ReadLayout then
 * calls Loaded on each component; if anything throws, it frees what the read created and raises
 * EReadError. Writing goes through TLayoutWriter, which nests each component under its recorded
 * layout parent and writes only values that differ from a freshly created instance of its class.
 */
#include "platform/core/streaming.h"

#include <QFile>
#include <algorithm>
#include <map>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/layoutlex.h"
#include "platform/core/translate.h"

namespace {

// The registry is a function-local static, so it is built on first use and is shared by every
// read; hooks take effect for all reads that follow their registration.
std::vector<TLayoutParentHook>& ParentHooks() {
  static std::vector<TLayoutParentHook> hooks;
  return hooks;
}

// Deep enough for any real form, shallow enough that hostile input cannot
// exhaust the stack.
constexpr int kMaxDepth = 64;

// One property that an object declares through DefineProperties rather than publishes. It carries
// callbacks to read and write its value, and HasData tells the writer whether there is anything to
// write.
struct TDefinedProp {
  std::string Name;
  std::function<void(TReader*)> Read;
  std::function<void(TWriter*)> Write;
  bool HasData = false;
};

// A filer that only records each DefineProperty call, so the reader can look a defined property up
// by name and the writer can go through all of them.
class TCollectingFiler : public TFiler {
 public:
  void DefineProperty(const std::string& name, const std::function<void(TReader*)>& read,
                      const std::function<void(TWriter*)>& write, bool hasData) override {
    Props.push_back({name, read, write, hasData});
  }
  std::vector<TDefinedProp> Props;
};

// Asked again on every call, so HasData reflects the object's state at that moment; properties
// come back in the order the object defined them.
std::vector<TDefinedProp> DefinedProps(TPersistent* obj) {
  TCollectingFiler filer;
  obj->DefineProperties(&filer);
  return std::move(filer.Props);
}

[[noreturn]] void FailAt(int line, const std::string& problem) {
  throw EReadError("Line " + IntToStr(line) + ": " + problem);
}

// Keywords such as object, end and item match case-insensitively, and only as identifiers; a
// string token 'end' is not a keyword.
bool IsKeyword(const TLayoutTok& t, const char* word) {
  return t.Kind == TLayoutToken::Ident && SameText(t.Text, word);
}

bool IsSymbol(const TLayoutTok& t, char c) {
  return t.Kind == TLayoutToken::Symbol && t.Text.size() == 1 && t.Text[0] == c;
}

// A string token is described only as "a string", so a message never echoes its contents.
std::string Describe(const TLayoutTok& t) {
  switch (t.Kind) {
    case TLayoutToken::Ident:
      return "'" + t.Text + "'";
    case TLayoutToken::Integer:
      return "number " + IntToStr(t.Value);
    case TLayoutToken::String:
      return "a string";
    case TLayoutToken::Symbol:
      return "'" + t.Text + "'";
    case TLayoutToken::End:
      break;
  }
  return "end of text";
}

// ---------------------------------------------------------------------------
// Reading

class TLayoutParser {
 public:
  // fieldsMatch: every named object has a published field of the root and
  // every published field an object (a form's own layout); otherwise objects
  // without a field are kept by name only and fields may stay empty.
  TLayoutParser(TComponent* root, std::vector<TLayoutTok> toks, bool fieldsMatch)
      : root_(root), fieldsMatch_(fieldsMatch), t_(std::move(toks)) {}

  // Parses exactly one root object, accepts nothing but the end of text after it, resolves the
  // queued references, and then, when fieldsMatch_ is set, checks that every published field was
  // filled.
  void Run();

  // Token access for the defined-property reader.
  const TLayoutTok& Peek() const { return t_[pos_]; }
  // Peek indexes t_ without a bounds check, so this relies on the token list ending in an End
  // token. At End, Next returns that token without advancing, so calling it again is harmless.
  const TLayoutTok& Next() {
    const TLayoutTok& t = t_[pos_];
    if (t.Kind != TLayoutToken::End) ++pos_;
    return t;
  }
  // Running out of text gets its own wording, so a truncated layout is not reported as a wrong
  // token.
  [[noreturn]] void Unexpected(const std::string& wanted) const {
    const TLayoutTok& t = Peek();
    if (t.Kind == TLayoutToken::End)
      FailAt(t.Line, "unexpected end of text, " + wanted + " expected");
    FailAt(t.Line, wanted + " expected but " + Describe(t) + " found");
  }

 private:
  // A class-typed property that names a component. It is kept until the whole text is read,
  // because the named component may be declared later.
  struct Fixup {
    TPersistent* Obj;
    const TPropInfo* Prop;
    std::string Name;
    int Line;
  };

  const TLayoutTok& Expect(char symbol) {
    if (!IsSymbol(Peek(), symbol)) Unexpected(std::string("'") + symbol + "'");
    return Next();
  }
  const TLayoutTok& ExpectIdent(const std::string& what) {
    if (Peek().Kind != TLayoutToken::Ident) Unexpected(what);
    return Next();
  }

  void ReadHeader(std::string* name, std::string* cls, int* line);
  void ReadBody(TComponent* obj, const std::string& objName, int objLine, int depth);
  void ReadChild(TComponent* enclosing, int depth);
  void ReadProperty(TPersistent* obj, int depth);
  void ReadValue(TPersistent* obj, const TPropInfo* prop, const std::string& path, int depth);
  void ReadStringList(TStrings* list, const std::string& path);
  void ReadCollection(TCollection* coll, const std::string& path, int depth);
  std::string ReadStringValue();
  void ApplyFixups();

  TComponent* root_;
  const bool fieldsMatch_;
  // Holds the names BindField accepted, lower-cased so that Run can compare them
  // case-insensitively with the root's published field names.
  std::set<std::string> boundFields_;  // lower-cased
  std::vector<TLayoutTok> t_;
  size_t pos_ = 0;
  std::vector<Fixup> fixups_;
  // The component whose properties are being read ("Guess", or
  // "StatusBar1.Panels[0]" in a collection item): the key of its texts.
  std::string owner_;

 public:
  // What the read made, with the line of each one's object header.
  std::vector<TComponent*> Created;
  // Parallel to Created, index for index: ReadLayout uses it to report a failing Loaded at the
  // line of that component's header.
  std::vector<int> CreatedLines;
  int RootLine = 1;
};

// Lets a defined property's Read callback take its values straight from the parser's token stream;
// name_ is the property path used in messages.
class TTokenReader : public TReader {
 public:
  TTokenReader(TLayoutParser* p, std::string name) : p_(p), name_(std::move(name)) {}
  void ReadListBegin() override { Want('(', "'('"); }
  void ReadListEnd() override { Want(')', "')'"); }
  // Also true at the end of text, so a Read callback that loops until the end of a list stops
  // there; its ReadListEnd then reports the missing ')'.
  bool EndOfList() override {
    return IsSymbol(p_->Peek(), ')') || p_->Peek().Kind == TLayoutToken::End;
  }
  // A literal outside the int range, for example 3000000000, is rejected instead of being
  // truncated.
  int ReadInteger() override {
    const TLayoutTok& t = p_->Peek();
    if (t.Kind != TLayoutToken::Integer || t.Value < INT32_MIN || t.Value > INT32_MAX)
      Bad("integer");
    return static_cast<int>(p_->Next().Value);
  }
  std::string ReadString() override {
    if (p_->Peek().Kind != TLayoutToken::String) Bad("string");
    return p_->Next().Text;
  }

 private:
  void Want(char c, const char* what) {
    if (!IsSymbol(p_->Peek(), c)) Bad(what);
    p_->Next();
  }
  [[noreturn]] void Bad(const std::string& wanted) {
    const TLayoutTok& t = p_->Peek();
    FailAt(t.Line,
           "bad value for " + name_ + ": " + wanted + " expected but " + Describe(t) + " found");
  }
  TLayoutParser* p_;
  std::string name_;
};

// Accepts "object Name: Class" or just "object Class"; in the second form the name is cleared. For
// "object TPanel", name becomes "" and cls becomes "TPanel". line receives the line of the
// 'object' keyword.
void TLayoutParser::ReadHeader(std::string* name, std::string* cls, int* line) {
  if (!IsKeyword(Peek(), "object")) Unexpected("'object'");
  *line = Next().Line;
  const std::string first = ExpectIdent("component name").Text;
  if (IsSymbol(Peek(), ':')) {
    Next();
    *name = first;
    *cls = ExpectIdent("class name").Text;
  } else {
    name->clear();
    *cls = first;
  }
}

void TLayoutParser::Run() {
  std::string name, cls;
  int line = 1;
  ReadHeader(&name, &cls, &line);
  RootLine = line;
  bool fits = false;
  // Compares the layout's class name, case-insensitively, with the root's class and each of its
  // ancestors. "object Form1: TForm" fits a root of a class derived from TForm, but a TForm root
  // cannot read a layout of a derived class.
  for (TClass c = root_->ClassType(); c && !fits; c = c->Parent) fits = SameText(c->ClassName, cls);
  if (!fits) FailAt(line, "layout of a " + cls + " cannot be read into a " + root_->ClassName());
  try {
    // Renames the root to the layout's name; an exception from the rename is reported at the
    // header's line.
    root_->SetName(name);
  } catch (const std::exception& e) {
    FailAt(line, e.what());
  }
  // An unnamed root is named by its class in messages about its body.
  ReadBody(root_, name.empty() ? cls : name, line, 0);
  if (Peek().Kind != TLayoutToken::End) FailAt(Peek().Line, "text after the final 'end'");
  // References are resolved only after the last 'end', so a property may name a component declared
  // anywhere in the layout.
  ApplyFixups();
  if (!fieldsMatch_) return;
  // A field the layout never fills would stay null and fail far from here.
  std::vector<std::string> unfilled;
  for (const std::string& field : root_->PublishedFieldNames())
    if (!boundFields_.count(LowerCase(field))) unfilled.push_back(field);
  if (!unfilled.empty()) {
    // The unfilled names are sorted, so the message is the same whatever order the fields are
    // published in, for example "TForm1 publishes btnA, btnB, which no objects of the layout
    // fill".
    std::sort(unfilled.begin(), unfilled.end());
    std::string names;
    for (const std::string& field : unfilled) names += (names.empty() ? "" : ", ") + field;
    FailAt(line, std::string(root_->ClassName()) + " publishes " + names +
                     (unfilled.size() == 1 ? ", which no object of the layout fills"
                                           : ", which no objects of the layout fill"));
  }
}

// A missing 'end' is reported at the object's header line, not where the text ran out. owner_ is
// set again before each property because reading a child or a collection in between overwrites it.
void TLayoutParser::ReadBody(TComponent* obj, const std::string& objName, int objLine, int depth) {
  for (;;) {
    const TLayoutTok& t = Peek();
    if (t.Kind == TLayoutToken::End)
      FailAt(objLine, "object " + objName + " is not terminated ('end' missing)");
    if (IsKeyword(t, "end")) {
      Next();
      return;
    }
    if (IsKeyword(t, "object")) {
      ReadChild(obj, depth + 1);
    } else {
      owner_ = objName;
      ReadProperty(obj, depth);
    }
  }
}

void TLayoutParser::ReadChild(TComponent* enclosing, int depth) {
  std::string name, clsName;
  int line = 1;
  ReadHeader(&name, &clsName, &line);
  // The depth is checked after the header is read, so the message has the header's line. Direct
  // children of the root arrive with depth 1.
  if (depth > kMaxDepth) FailAt(line, "objects nested too deeply");
  TClass cls = FindClass(clsName);
  if (!cls) FailAt(line, "class " + clsName + " not found");
  if (!cls->Create) FailAt(line, "class " + clsName + " cannot be created");
  // Every child is owned by the root, however deeply it is nested, so names must be unique across
  // the whole layout, including the root's own name.
  if (!name.empty() && (root_->FindComponent(name) || SameText(root_->Name(), name)))
    FailAt(line, "A component named " + name + " already exists");
  TComponent* comp = nullptr;
  try {
    comp = cls->Create(root_);
    // The new component must report the root as its owner. One that reports no owner is freed
    // here; one owned by something else is left alone.
    if (!comp || comp->Owner() != root_) {
      if (comp && !comp->Owner()) comp->Free();
      FailAt(line, "class " + clsName + " did not create a component owned by " + root_->Name());
    }
    // The component is recorded before it is named or bound, so if either step throws,
    // ReadLayout's undo still frees it.
    Created.push_back(comp);
    CreatedLines.push_back(line);
    comp->SetLoading(true);
    comp->SetName(name);
    comp->SetLayoutParent(enclosing);
    // Hooks are tried in registration order until one returns true; the enclosing object has
    // already been recorded through SetLayoutParent whether a hook attaches the child or not.
    for (const auto& hook : ParentHooks())
      if (hook(comp, enclosing)) break;
    // A component the form has no field for would leave its code with a
    // null pointer: said here, with its line, as a missing handler is.
    if (!name.empty()) {
      // With fieldsMatch_ off, a named component without a field stays reachable only through
      // FindComponent.
      if (root_->BindField(name, comp))
        boundFields_.insert(LowerCase(name));
      else if (fieldsMatch_)
        FailAt(line, "object " + name + ": " + clsName + " has no published field " + name +
                         " in " + root_->ClassName());
    }
  } catch (const EReadError&) {
    // An EReadError passes through unchanged so that its own line is kept; any other exception is
    // reported at this header's line.
    throw;
  } catch (const std::exception& e) {
    FailAt(line, e.what());
  }
  ReadBody(comp, name.empty() ? clsName : name, line, depth);
}

// Handles a dotted path such as "Items.Strings". Each part but the last must be a class-typed
// property holding a TPersistent. The last part is tried first as the Strings of a TStrings, then
// as a published property, then as a defined property. On a list box, Items yields a TStrings and
// "Strings" goes to ReadStringList.
void TLayoutParser::ReadProperty(TPersistent* obj, int depth) {
  const TLayoutTok& first = ExpectIdent("property name");
  const int line = first.Line;
  std::string path = first.Text;
  std::vector<std::string> parts{first.Text};
  while (IsSymbol(Peek(), '.')) {
    Next();
    parts.push_back(ExpectIdent("property name after '.'").Text);
    path += "." + parts.back();
  }
  Expect('=');
  try {
    // Walk the class-typed properties down to the object the last part names.
    TPersistent* target = obj;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      const TPropInfo* p = GetPropInfo(target, parts[i]);
      if (!p) FailAt(line, "unknown property " + path + " in " + obj->ClassName());
      TPersistent* sub = nullptr;
      if (p->Kind == tkClass && p->GetObj) sub = dynamic_cast<TPersistent*>(p->GetObj(target));
      if (!sub) FailAt(line, "property " + parts[i] + " of " + path + " has no sub-properties");
      target = sub;
    }
    const std::string& last = parts.back();
    if (auto* list = dynamic_cast<TStrings*>(target); list && SameText(last, "Strings")) {
      ReadStringList(list, path);
      return;
    }
    if (const TPropInfo* prop = GetPropInfo(target, last)) {
      ReadValue(target, prop, path, depth);
      return;
    }
    // Defined properties match the name case-insensitively, and one without a Read callback fails.
    // The callback consumes the value tokens itself, and the parser carries on from whatever token
    // the callback stops at.
    for (const TDefinedProp& d : DefinedProps(target))
      if (SameText(d.Name, last)) {
        if (!d.Read) FailAt(line, "property " + path + " cannot be read");
        TTokenReader reader(this, path);
        d.Read(&reader);
        return;
      }
    FailAt(line, "unknown property " + path + " in " + obj->ClassName());
  } catch (const EReadError&) {
    throw;
  } catch (const std::exception& e) {
    FailAt(line, path + ": " + e.what());
  }
}

// Callers have already checked that the current token is a string. For 'abc' + 'def', the result
// is abcdef.
std::string TLayoutParser::ReadStringValue() {
  std::string s = Next().Text;
  // 'abc' + 'def' continues a long string, possibly on the next line.
  while (IsSymbol(Peek(), '+')) {
    Next();
    if (Peek().Kind != TLayoutToken::String) Unexpected("string after '+'");
    s += Next().Text;
  }
  return s;
}

void TLayoutParser::ReadValue(TPersistent* obj, const TPropInfo* prop, const std::string& path,
                              int depth) {
  // The value token is kept but not consumed until it has been checked, so a message can quote it
  // and give its line.
  const TLayoutTok& v = Peek();
  const int line = v.Line;
  auto bad = [&](const std::string& wanted) {
    if (v.Kind == TLayoutToken::End) Unexpected(wanted);
    FailAt(line,
           "invalid value for " + path + ": " + wanted + " expected but " + Describe(v) + " found");
  };
  switch (prop->Kind) {
    // Accepts a number or an identifier that IdentToInt maps for this property's type. The first
    // check spans INT32_MIN through UINT32_MAX, so unsigned 32-bit values pass; a declared Range
    // is then checked, so 150 against 0..100 gives "150 is out of range (0..100)".
    case tkInteger: {
      int64_t n = 0;
      if (v.Kind == TLayoutToken::Integer) {
        n = v.Value;
      } else if (v.Kind != TLayoutToken::Ident || !IdentToInt(prop->TypeName, v.Text, &n)) {
        bad("integer");
      }
      if (n < INT32_MIN || n > static_cast<int64_t>(UINT32_MAX)) bad("32-bit integer");
      if (prop->Range && (n < prop->Range->first || n > prop->Range->second))
        FailAt(line, "invalid value for " + path + ": " + IntToStr(n) + " is out of range (" +
                         IntToStr(prop->Range->first) + ".." + IntToStr(prop->Range->second) + ")");
      Next();
      if (!prop->SetOrd) FailAt(line, "property " + path + " is read-only");
      prop->SetOrd(obj, n);
      return;
    }
    case tkEnumeration: {
      // Only identifiers are accepted; a negative result from GetEnumValue means the name is not a
      // member of the type.
      const int n = v.Kind == TLayoutToken::Ident ? GetEnumValue(prop, v.Text) : -1;
      if (n < 0) bad("identifier of " + prop->TypeName);
      Next();
      if (!prop->SetOrd) FailAt(line, "property " + path + " is read-only");
      prop->SetOrd(obj, n);
      return;
    }
    // Each element sets the bit of its ordinal: [fsBold, fsItalic] with ordinals 0 and 1 gives
    // mask 3, and [] gives 0. Ordinals above 62 are rejected so the shift stays inside a signed
    // 64-bit value.
    case tkSet: {
      if (!IsSymbol(v, '[')) bad("set");
      Next();
      int64_t mask = 0;
      if (!IsSymbol(Peek(), ']')) {
        for (;;) {
          const TLayoutTok& e = Peek();
          const int bit = e.Kind == TLayoutToken::Ident ? GetEnumValue(prop, e.Text) : -1;
          if (bit < 0 || bit > 62) {
            if (e.Kind == TLayoutToken::End) Unexpected("set element");
            FailAt(e.Line, "invalid value for " + path + ": " + Describe(e) +
                               " is not an element of " + prop->TypeName);
          }
          mask |= int64_t{1} << bit;
          Next();
          if (IsSymbol(Peek(), ']')) break;
          Expect(',');
        }
      }
      // Consumes the closing ']'.
      Next();
      if (!prop->SetOrd) FailAt(line, "property " + path + " is read-only");
      prop->SetOrd(obj, mask);
      return;
    }
    case tkString: {
      if (v.Kind != TLayoutToken::String) bad("string");
      // The whole string, joined across any '+' parts, goes to TranslateLayoutText together with
      // the root's name, owner_ and path, and the text that comes back is what the property
      // receives.
      const std::string s = TranslateLayoutText(root_->Name(), owner_, path, ReadStringValue());
      if (!prop->SetStr) FailAt(line, "property " + path + " is read-only");
      prop->SetStr(obj, s);
      return;
    }
    case tkMethod: {
      if (v.Kind != TLayoutToken::Ident) bad("handler name");
      const std::string handler = Next().Text;
      // Handlers are looked up only on the root. A handler of the wrong type surfaces as
      // bad_any_cast from SetMethod. The handler's name is recorded on the component so that the
      // writer can write it back.
      const std::any* method = root_->MethodAddress(handler);
      if (!method)
        FailAt(line, "handler " + handler + " for " + path + " not found in " + root_->ClassName());
      try {
        prop->SetMethod(obj, *method);
      } catch (const std::bad_any_cast&) {
        FailAt(line, "handler " + handler + " does not fit " + path + " (" + prop->TypeName + ")");
      }
      if (auto* comp = dynamic_cast<TComponent*>(obj)) comp->SetBoundEventName(prop->Name, handler);
      return;
    }
    case tkClass: {
      TObject* current = prop->GetObj ? prop->GetObj(obj) : nullptr;
      // A collection property followed by '<' is read item by item; anything else must be a
      // component name or nil. Names other than nil are queued for ApplyFixups.
      if (auto* coll = dynamic_cast<TCollection*>(current); coll && IsSymbol(v, '<')) {
        ReadCollection(coll, path, depth);
        return;
      }
      if (v.Kind != TLayoutToken::Ident) bad("component name");
      const std::string name = Next().Text;
      if (!prop->SetObj) FailAt(line, "property " + path + " is read-only");
      if (SameText(name, "nil"))
        prop->SetObj(obj, nullptr);
      else
        fixups_.push_back({obj, prop, name, line});  // the component may come later
      return;
    }
  }
  bad("value");
}

// Strings go into a temporary list, and the target is assigned only after ')' is reached, so a
// failure partway through leaves the existing list unchanged.
void TLayoutParser::ReadStringList(TStrings* list, const std::string& path) {
  const int line = Peek().Line;
  if (!IsSymbol(Peek(), '(')) {
    if (Peek().Kind == TLayoutToken::End) Unexpected("'('");
    FailAt(line, "invalid value for " + path + ": list of strings expected but " +
                     Describe(Peek()) + " found");
  }
  Next();
  TStringList items;
  while (!IsSymbol(Peek(), ')')) {
    if (Peek().Kind != TLayoutToken::String) Unexpected("string or ')'");
    items.Add(ReadStringValue());
  }
  Next();
  list->Assign(&items);
}

// Clears the collection and then adds one item per 'item' ... 'end'. The enclosing owner is copied
// first, so each item's key is built from it rather than from the key of the previous item: owner
// "StatusBar1", path "Panels" and index 1 give "StatusBar1.Panels[1]".
void TLayoutParser::ReadCollection(TCollection* coll, const std::string& path, int depth) {
  Expect('<');
  if (depth + 1 > kMaxDepth) FailAt(Peek().Line, "collections nested too deeply");
  coll->Clear();
  const std::string owner = owner_;
  for (int index = 0; !IsSymbol(Peek(), '>'); ++index) {
    if (!IsKeyword(Peek(), "item")) Unexpected("'item' or '>'");
    const int itemLine = Next().Line;
    TCollectionItem* item = coll->Add();
    if (!item) FailAt(itemLine, "collection " + path + " cannot add items");
    for (;;) {
      const TLayoutTok& t = Peek();
      if (t.Kind == TLayoutToken::End)
        FailAt(itemLine, "item of " + path + " is not terminated ('end' missing)");
      if (IsKeyword(t, "end")) break;
      owner_ = owner + "." + path + "[" + std::to_string(index) + "]";
      ReadProperty(item, depth + 1);
    }
    // Consumes the item's 'end'; the Next after the loop consumes the '>'.
    Next();
  }
  Next();
}

void TLayoutParser::ApplyFixups() {
  for (const Fixup& f : fixups_) {
    // A name is looked up among the root's components first and then matched against the root
    // itself.
    TComponent* target = root_->FindComponent(f.Name);
    if (!target && SameText(root_->Name(), f.Name)) target = root_;
    if (!target) FailAt(f.Line, "component " + f.Name + " for " + f.Prop->Name + " not found");
    try {
      f.Prop->SetObj(f.Obj, target);
    } catch (const std::exception& e) {
      FailAt(f.Line, f.Prop->Name + ": " + e.what());
    }
    // Reads the property back after setting it, so a setter that quietly refuses an object of the
    // wrong class is reported instead of being ignored.
    if (f.Prop->GetObj && f.Prop->GetObj(f.Obj) != target)
      FailAt(f.Line, f.Name + " (" + target->ClassName() + ") cannot be assigned to " +
                         f.Prop->Name + " (" + f.Prop->TypeName + ")");
  }
}

// A property that follows the parent's while its "Parent..." switch is on
// (ShowHint under ParentShowHint) is not the component's own: written, it
// would turn the switch off when read back.
bool FollowsParent(const TPersistent* obj, const TPropInfo* p) {
  // Requires a companion property named "Parent" plus this property's name, of type Boolean, with
  // a getter; ShowHint is skipped only while ParentShowHint reads non-zero.
  const TPropInfo* parentSwitch = GetPropInfo(obj, "Parent" + p->Name);
  return parentSwitch && parentSwitch->TypeName == "Boolean" && parentSwitch->GetOrd &&
         parentSwitch->GetOrd(obj) != 0;
}

// Which components the root still owns, answered without following a
// pointer that may dangle (a handler may free components): the set is made
// again only when the root's list changed behind its back.
class TOwnedSet {
 public:
  explicit TOwnedSet(const TComponent* root) : root_(root) {}
  bool Contains(const TComponent* c) {
    // Compares the root's list version with the one the set was last built for, and rebuilds on
    // any difference; pointers are only compared, never dereferenced.
    if (!built_ || version_ != root_->ComponentListVersion()) Rebuild();
    return set_.count(c) != 0;
  }
  // c was freed and took only itself off the root's list.
  void Forget(const TComponent* c) {
    set_.erase(c);
    // Advances the cached version by one, matching a Free that changed the root's list once. If
    // freeing c also removed others, the two versions differ and the next Contains rebuilds the
    // set.
    ++version_;
  }

 private:
  void Rebuild() {
    set_.clear();
    for (int i = 0; i < root_->ComponentCount(); ++i) set_.insert(root_->Components(i));
    version_ = root_->ComponentListVersion();
    built_ = true;
  }
  const TComponent* root_;
  std::unordered_set<const TComponent*> set_;
  unsigned version_ = 0;
  bool built_ = false;
};

// ---------------------------------------------------------------------------
// Writing

// One value of a defined property: a scalar or a list of values.
struct TWrittenValue {
  bool IsList = false;
  std::string Scalar;
  std::vector<TWrittenValue> Items;
};

class TValueWriter : public TWriter {
 public:
  // top_ is the root of the value tree and is never popped. WriteListBegin makes the new list the
  // current target, and a surplus WriteListEnd is ignored.
  TValueWriter() { stack_.push_back(&top_); }
  void WriteListBegin() override {
    TWrittenValue v;
    v.IsList = true;
    TWrittenValue* added = Append(std::move(v));
    stack_.push_back(added);
  }
  void WriteListEnd() override {
    if (stack_.size() > 1) stack_.pop_back();
  }
  // Integers are written in decimal; strings are quoted by QuoteLayoutString.
  void WriteInteger(int value) override { Append({false, IntToStr(value), {}}); }
  void WriteString(const std::string& value) override {
    Append({false, QuoteLayoutString(value), {}});
  }
  // The values written, as they follow "Name = ".
  std::vector<TWrittenValue>& Values() { return top_.Items; }

 private:
  TWrittenValue* Append(TWrittenValue v) {
    stack_.back()->Items.push_back(std::move(v));
    return &stack_.back()->Items.back();
  }
  TWrittenValue top_{true, {}, {}};
  std::vector<TWrittenValue*> stack_;
};

std::string Spaces(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

// A list opens with '(' and puts each item on its own line, two spaces deeper, with ')' right
// after the last item. The strings 'A' and 'B' at indent 4 give "(", then "      'A'", then "
// 'B')". An empty list gives "()".
std::string Render(const TWrittenValue& v, int indent) {
  if (!v.IsList) return v.Scalar;
  std::string out = "(";
  for (const TWrittenValue& item : v.Items)
    out += "\n" + Spaces(indent + 2) + Render(item, indent + 2);
  return out + ")";
}

class TLayoutWriter {
 public:
  explicit TLayoutWriter(const TComponent* root) : root_(root) {}
  // Frees the instances StartValue made. That ownership is why copying is deleted: a copy would
  // free them a second time.
  ~TLayoutWriter() {
    for (auto& made : fresh_)
      if (made.second) made.second->Free();
  }
  TLayoutWriter(const TLayoutWriter&) = delete;
  TLayoutWriter& operator=(const TLayoutWriter&) = delete;

  std::string Run() {
    // Who is written inside whom, worked out once for the whole tree.
    for (int i = 0; i < root_->ComponentCount(); ++i) {
      const TComponent* c = root_->Components(i);
      // Children are grouped by enclosing object in the root's component order, which is the order
      // in which they are written.
      if (c != root_) nested_[Enclosing(c)].push_back(c);
    }
    WriteObject(root_, 0);
    return out_;
  }

 private:
  void Line(int indent, const std::string& text) { out_ += Spaces(indent) + text + "\n"; }

  // What a new component of the class holds, where the property has a
  // default at all: a class may start away from the declared default (a list
  // box is a tab stop), and only a value that differs from its start must be
  // written for a read to bring it back.
  std::optional<int64_t> StartValue(const TComponent* comp, const TPropInfo* p) {
    // Returns the declared default when there is no component. Otherwise it uses the nearest
    // creatable class, and only if that class has this property. One unowned instance per class is
    // made, cached and read. A failed creation is cached as null, and the declared default then
    // stands.
    if (!comp || !p->Default) return p->Default;
    // A form of the program's own class starts as the nearest class that
    // can be made on its own does, before its layout is read.
    TClass cls = comp->ClassType();
    while (cls && !cls->Create) cls = cls->Parent;
    if (!cls) return p->Default;
    const std::vector<const TPropInfo*> props = cls->Properties();
    if (std::find(props.begin(), props.end(), p) == props.end()) return p->Default;
    auto it = fresh_.find(cls);
    if (it == fresh_.end()) {
      TComponent* made = nullptr;
      try {
        made = cls->Create(nullptr);
      } catch (const std::exception&) {
        // the declared default stands
      }
      it = fresh_.emplace(cls, made).first;
    }
    return it->second ? std::optional<int64_t>(p->GetOrd(it->second)) : p->Default;
  }

  // The object a component is written inside: where the reader found it, or
  // the root when that is unknown.
  const TComponent* Enclosing(const TComponent* c) const {
    const TComponent* p = c->LayoutParent();
    // Only a parent that the root owns counts; any other parent, or none, puts the component
    // directly under the root, so every owned component is written somewhere.
    if (p && p != root_ && p->Owner() == root_) return p;
    return root_;
  }

  void WriteObject(const TComponent* obj, int indent) {
    const std::string& name = obj->Name();
    // Mirrors ReadHeader: "object Name: Class", or "object Class" when the name is empty.
    Line(indent, "object " + (name.empty() ? obj->ClassName() : name + ": " + obj->ClassName()));
    WriteProps(obj, "", indent + 2);
    auto it = nested_.find(obj);
    if (it != nested_.end())
      for (const TComponent* c : it->second)
        if (c != obj) WriteObject(c, indent + 2);
    Line(indent, "end");
  }

  void WriteProps(const TPersistent* obj, const std::string& prefix, int indent) {
    // A component's Name is never written as a property because the header carries it; the lookup
    // runs once per program.
    static const TPropInfo* const nameProp = GetPropInfo(TComponent::StaticClass(), "Name");
    const auto* comp = dynamic_cast<const TComponent*>(obj);
    for (const TPropInfo* p : obj->ClassType()->Properties()) {
      if (p->NotStored || (comp && p == nameProp)) continue;
      if (p->Stored && !p->Stored(obj)) continue;
      if (FollowsParent(obj, p)) continue;
      WriteProp(obj, comp, p, prefix + p->Name, indent);
    }
    WriteDefined(obj, prefix, indent);
  }

  void WriteProp(const TPersistent* obj, const TComponent* comp, const TPropInfo* p,
                 const std::string& path, int indent) {
    switch (p->Kind) {
      case tkInteger:
      case tkEnumeration:
      case tkSet: {
        // Ordinal values are skipped when they equal the start value, unless AlwaysStored. A
        // property with no start value is always written.
        if (!p->GetOrd) return;
        const int64_t v = p->GetOrd(obj);
        const std::optional<int64_t> start = StartValue(comp, p);
        if (start && *start == v && !p->AlwaysStored) return;
        Line(indent, path + " = " + OrdText(p, v));
        return;
      }
      case tkString: {
        if (!p->GetStr) return;
        const std::string s = p->GetStr(obj);
        // Strings have no default to compare against: an empty string is skipped unless
        // AlwaysStored.
        if (!s.empty() || p->AlwaysStored) Line(indent, path + " = " + QuoteLayoutString(s));
        return;
      }
      case tkMethod: {
        if (!comp) return;
        // Only a component records bound handler names. HasMethod, when present, must also confirm
        // that a handler is currently set.
        const std::string handler = comp->BoundEventName(p->Name);
        if (!handler.empty() && (!p->HasMethod || p->HasMethod(obj)))
          Line(indent, path + " = " + handler);
        return;
      }
      case tkClass:
        WriteObjectProp(obj, p, path, indent);
        return;
    }
  }

  // A set lists the names of its set bits in ordinal order, up to bit 62 as the reader allows:
  // mask 5 with names a, b, c gives "[a, c]". An integer uses IntToIdent's identifier when its
  // type has one.
  std::string OrdText(const TPropInfo* p, int64_t v) const {
    if (p->Kind == tkSet) {
      std::string s;
      for (size_t i = 0; i < p->Names.size() && i < 63; ++i)
        if (v & (int64_t{1} << i)) s += (s.empty() ? "" : ", ") + p->Names[i];
      return "[" + s + "]";
    }
    if (p->Kind == tkEnumeration) {
      const std::string name = GetEnumName(p, v);
      return name.empty() ? IntToStr(v) : name;
    }
    std::string ident;
    if (IntToIdent(p->TypeName, v, &ident)) return ident;
    return IntToStr(v);
  }

  void WriteObjectProp(const TPersistent* obj, const TPropInfo* p, const std::string& path,
                       int indent) {
    if (!p->GetObj) return;
    TObject* value = p->GetObj(obj);
    if (!value) return;
    // A component reference is written by name only when it is named and belongs to this layout,
    // that is, the root or a component the root owns; other references are left out.
    if (auto* ref = dynamic_cast<const TComponent*>(value)) {
      // A reference to another component of this layout, by name.
      if (!ref->Name().empty() && (ref == root_ || ref->Owner() == root_))
        Line(indent, path + " = " + ref->Name());
      return;
    }
    if (auto* list = dynamic_cast<const TStrings*>(value)) {
      if (list->Count() == 0) return;
      TWrittenValue v{true, {}, {}};
      for (const std::string& s : list->Items())
        v.Items.push_back({false, QuoteLayoutString(s), {}});
      // Written in the "Path.Strings =" form that ReadProperty routes to ReadStringList; an empty
      // list is not written at all.
      Line(indent, path + ".Strings = " + Render(v, indent));
      return;
    }
    if (auto* coll = dynamic_cast<const TCollection*>(value)) {
      if (coll->Count() == 0) return;
      Line(indent, path + " = <");
      for (int i = 0; i < coll->Count(); ++i) {
        Line(indent + 2, "item");
        WriteProps(coll->Items(i), "", indent + 4);
        // The last item closes both itself and the collection with "end>". An empty collection is
        // not written, so reading it back leaves that collection as the component started it.
        Line(indent + 2, i + 1 == coll->Count() ? "end>" : "end");
      }
      return;
    }
    // Any other persistent object has its properties written under a "path." prefix, which gives
    // lines such as "Font.Style = [fsBold]".
    if (auto* sub = dynamic_cast<const TPersistent*>(value)) WriteProps(sub, path + ".", indent);
  }

  void WriteDefined(const TPersistent* obj, const std::string& prefix, int indent) {
    // DefineProperties is not const, yet writing must not change the object.
    for (const TDefinedProp& d : DefinedProps(const_cast<TPersistent*>(obj))) {
      // Skipped when the property reports no data or has no Write callback. Top-level values are
      // joined with spaces, and nothing is written if the callback wrote none.
      if (!d.HasData || !d.Write) continue;
      TValueWriter w;
      d.Write(&w);
      std::string text;
      for (const TWrittenValue& v : w.Values())
        text += (text.empty() ? "" : " ") + Render(v, indent);
      if (!text.empty()) Line(indent, prefix + d.Name + " = " + text);
    }
  }

  const TComponent* root_;
  std::string out_;
  // Keyed by the creatable class; a null value means creation failed and the declared default is
  // used.
  std::map<TClass, TComponent*> fresh_;
  std::unordered_map<const TComponent*, std::vector<const TComponent*>> nested_;
};

}  // namespace

namespace {

void ReadLayout(TComponent* root, const std::string& text, bool fieldsMatch) {
  // The old name and loading state are kept so that undo can put the root back as it was.
  const std::string oldName = root->Name();
  TLayoutParser parser(root, TokenizeLayout(text), fieldsMatch);
  const bool wasLoading = root->HasState(csLoading);
  root->SetLoading(true);
  // Leave no half-built form behind: remove what this read created.
  auto undo = [&] {
    // Frees components in reverse creation order, and only those the root still owns, so a
    // component already freed along with another one is not freed again. A failure to restore the
    // name is swallowed because an exception is already on its way out.
    TOwnedSet owned(root);
    for (auto it = parser.Created.rbegin(); it != parser.Created.rend(); ++it)
      if (owned.Contains(*it)) {
        (*it)->Free();
        owned.Forget(*it);
      }
    root->SetLoading(wasLoading);
    try {
      root->SetName(oldName);
    } catch (const std::exception&) {
    }
  };
  try {
    parser.Run();
    // A component that cannot finish loading fails the read like a bad value.
    int line = parser.RootLine;  // of the component whose Loaded runs
    try {
      root->Loaded();
      TOwnedSet owned(root);
      for (size_t i = 0; i < parser.Created.size(); ++i)
        if (owned.Contains(parser.Created[i])) {
          line = parser.CreatedLines[i];
          parser.Created[i]->Loaded();
        }
    } catch (const EReadError&) {
      throw;
    } catch (const std::exception& e) {
      FailAt(line, e.what());
    } catch (...) {
      FailAt(line, "an unknown error occurred");
    }
  } catch (const EReadError&) {
    undo();
    throw;
  } catch (const std::exception& e) {
    undo();
    throw EReadError(e.what());
  } catch (...) {
    undo();
    throw EReadError("an unknown error occurred");
  }
  // Components made on the side during the read (by constructors) are done too.
  for (int i = 0; i < root->ComponentCount(); ++i) root->Components(i)->SetLoading(false);
  root->SetLoading(false);
}

}  // namespace

void ReadComponentText(TComponent* root, const std::string& text) {
  // Objects without a matching field are allowed here and kept by name only.
  ReadLayout(root, text, false);
}

std::string WriteComponentText(const TComponent* root) {
  return TLayoutWriter(root).Run();
}

void ReadFormLayout(TComponent* root, const std::string& text, const std::string& layoutName) {
  try {
    ReadLayout(root, text, true);
  } catch (const EReadError& e) {
    // "Form1.layout, line 12: ...": which layout, as well as where in it.
    const std::string message = e.Message();
    throw EReadError(message.rfind("Line ", 0) == 0 ? layoutName + ", l" + message.substr(1)
                                                    : layoutName + ": " + message);
  }
}

void ReadComponentResource(TComponent* root, const std::string& name) {
  // The layout comes from the Qt resource system under ":/layouts/"; its bytes are passed on
  // unchanged.
  QFile file(QString::fromStdString(":/layouts/" + name));
  if (!file.open(QIODevice::ReadOnly)) throw EReadError("Layout " + name + " not found");
  const QByteArray data = file.readAll();
  ReadFormLayout(root, std::string(data.constData(), static_cast<size_t>(data.size())), name);
}

void AddLayoutParentHook(TLayoutParentHook hook) {
  // Hooks are appended, so a hook added later is tried only after every earlier one has declined.
  ParentHooks().push_back(std::move(hook));
}
