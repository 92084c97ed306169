#pragma once
// An owner's components by name, ignoring ASCII case, for FindComponent and
// the name clash checks. The entries are the components themselves, keyed by
// their current name: a component is taken out before its name changes and
// put back after.

#include <cstddef>
#include <string>
#include <vector>

class TComponent;

class TNameIndex {
 public:
  // nullptr for an empty name or one nobody has.
  TComponent* Find(const std::string& name) const;
  // Takes the place of any entry of the same name; an unnamed component is left out.
  void Insert(TComponent* component);
  // Removes the component's name only while the name stands for that very
  // component, so that a replaced entry stays. True when it removed it.
  bool Erase(TComponent* component);
  size_t Size() const { return size_; }

 private:
  // Open addressing with linear probing in one block, so that an owner of
  // thousands of components holds no heap node per component and frees its
  // index at once. The hash is kept to skip unequal names without reading them.
  struct TSlot {
    TComponent* component = nullptr;
    size_t hash = 0;
  };
  size_t Home(size_t hash) const;
  // The slot holding the name, or the empty slot where it would go.
  size_t Probe(const std::string& name, size_t hash) const;
  void Grow();

  std::vector<TSlot> slots_;  // empty or a power of two long
  size_t size_ = 0;
  unsigned shift_ = 64;
};
