#include "platform/core/nameindex.h"

#include <cstdint>

#include "platform/core/classes.h"

namespace {

// FNV-1a over the lower-cased bytes: the same case rule as SameText.
size_t HashName(const std::string& name) {
  uint64_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ AsciiLower(static_cast<unsigned char>(c))) * 1099511628211ull;
  return static_cast<size_t>(h);
}

}  // namespace

size_t TNameIndex::Home(size_t hash) const {
  // The high bits of a multiplicative mix: names that differ only in their
  // last digit still spread over the whole table.
  return static_cast<size_t>((static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
}

size_t TNameIndex::Probe(const std::string& name, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = Home(hash);; i = (i + 1) & mask) {
    const TSlot& s = slots_[i];
    if (!s.component || (s.hash == hash && SameText(s.component->Name(), name))) return i;
  }
}

TComponent* TNameIndex::Find(const std::string& name) const {
  if (name.empty() || size_ == 0) return nullptr;
  return slots_[Probe(name, HashName(name))].component;
}

void TNameIndex::Insert(TComponent* component) {
  const std::string& name = component->Name();
  if (name.empty()) return;
  // At most seven tenths full, so that probes stay short.
  if ((size_ + 1) * 10 > slots_.size() * 7) Grow();
  const size_t hash = HashName(name);
  TSlot& s = slots_[Probe(name, hash)];
  if (!s.component) ++size_;
  s = {component, hash};
}

bool TNameIndex::Erase(TComponent* component) {
  const std::string& name = component->Name();
  if (name.empty() || size_ == 0) return false;
  size_t hole = Probe(name, HashName(name));
  if (slots_[hole].component != component) return false;
  // Close the gap: move back each later entry of the run whose probe path
  // crosses the hole, or a search for it would stop at the hole.
  const size_t mask = slots_.size() - 1;
  for (size_t j = (hole + 1) & mask; slots_[j].component; j = (j + 1) & mask) {
    if (((j - Home(slots_[j].hash)) & mask) >= ((j - hole) & mask)) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  slots_[hole] = TSlot();
  --size_;
  return true;
}

void TNameIndex::Grow() {
  const size_t capacity = slots_.empty() ? 8 : slots_.size() * 2;
  std::vector<TSlot> old(capacity);
  old.swap(slots_);
  shift_ = 64;
  for (size_t c = capacity; c > 1; c >>= 1) --shift_;
  const size_t mask = capacity - 1;
  for (const TSlot& s : old) {
    if (!s.component) continue;
    size_t i = Home(s.hash);
    while (slots_[i].component) i = (i + 1) & mask;
    slots_[i] = s;
  }
}
