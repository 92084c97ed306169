/*
 * Tests TNameIndex, which stores TComponent pointers under their names and finds them again
 * whatever the ASCII letter case. Each test builds named components with Named, inserts them, then
 * checks Find, Erase and Size. The cases cover exact and case-folded lookups and replacement when
 * two names differ only in case. They also cover an erasure that removes only the entry still
 * standing for a name, and renaming by erase then insert. A long shuffled erasure over hundreds of
 * names rechecks every remaining name after each step.
 */
#include "platform/core/nameindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "platform/core/classes.h"

namespace {

// Returns a component carrying the given name; the index is handed only raw pointers, so each
// unique_ptr must stay alive as long as the index is queried.
std::unique_ptr<TComponent> Named(const std::string& name) {
  auto c = std::make_unique<TComponent>(nullptr);
  c->SetName(name);
  return c;
}

// Only letter case is folded: a prefix, a longer name, a different digit, the empty query and the
// reordered letters of Ab/Ba must all miss.
TEST(NameIndexTest, FindsByNameIgnoringAsciiCase) {
  struct Case {
    const char* stored;
    const char* query;
    bool found;
  } const cases[] = {
      {"Label1", "Label1", true},  {"Label1", "LABEL1", true}, {"Label1", "lAbEl1", true},
      {"_Btn", "_bTN", true},      {"Label1", "Label", false}, {"Label1", "Label12", false},
      {"Label1", "Label2", false}, {"Label1", "", false},      {"Ab", "Ba", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.query);
    // A fresh index for each row keeps one row's entry from answering another row's query.
    TNameIndex index;
    auto component = Named(c.stored);
    index.Insert(component.get());
    EXPECT_EQ(index.Find(c.query), c.found ? component.get() : nullptr);
  }
}

TEST(NameIndexTest, InsertReplacesTheSameNameAndEraseTakesOnlyItsOwnEntry) {
  TNameIndex index;
  auto first = Named("Edit1");
  auto second = Named("EDIT1");
  auto unnamed = std::make_unique<TComponent>(nullptr);
  EXPECT_EQ(index.Find("edit1"), nullptr);
  EXPECT_FALSE(index.Erase(first.get()));

  index.Insert(first.get());
  index.Insert(second.get());
  EXPECT_EQ(index.Find("edit1"), second.get());
  // Edit1 and EDIT1 fold to one key, so the second insert replaces the first and the count stays
  // at 1.
  EXPECT_EQ(index.Size(), 1u);
  // The replaced one no longer stands for the name: erasing it keeps the other.
  EXPECT_FALSE(index.Erase(first.get()));
  EXPECT_EQ(index.Find("Edit1"), second.get());

  // A component with no name is not stored: Size stays 1 and erasing it reports false.
  index.Insert(unnamed.get());
  EXPECT_EQ(index.Size(), 1u);
  EXPECT_FALSE(index.Erase(unnamed.get()));

  EXPECT_TRUE(index.Erase(second.get()));
  EXPECT_EQ(index.Find("Edit1"), nullptr);
  EXPECT_EQ(index.Size(), 0u);
}

TEST(NameIndexTest, RenamedComponentIsFoundByItsNewNameOnly) {
  TNameIndex index;
  auto a = Named("Panel1");
  auto b = Named("Panel2");
  index.Insert(a.get());
  index.Insert(b.get());
  // The index is kept right by erasing under the old name before SetName and inserting after it.
  ASSERT_TRUE(index.Erase(a.get()));
  a->SetName("Header");
  index.Insert(a.get());
  EXPECT_EQ(index.Find("panel1"), nullptr);
  EXPECT_EQ(index.Find("HEADER"), a.get());
  EXPECT_EQ(index.Find("Panel2"), b.get());
  EXPECT_EQ(index.Size(), 2u);
}

// Enough names to grow the table many times and to form long runs of
// neighbouring entries; every erasure must leave the rest of a run findable.
TEST(NameIndexTest, EveryNameStaysFindableThroughGrowthAndErasure) {
  const int count = 700;
  std::vector<std::unique_ptr<TComponent>> components;
  TNameIndex index;
  for (int i = 0; i < count; ++i) {
    // Alternating prefixes with the index number give 700 distinct names, so Size must reach count
    // exactly.
    components.push_back(Named((i % 2 ? "Box" : "lbl_") + std::to_string(i)));
    index.Insert(components.back().get());
  }
  ASSERT_EQ(index.Size(), static_cast<size_t>(count));
  for (const auto& c : components) ASSERT_EQ(index.Find(UpperCase(c->Name())), c.get());

  std::vector<int> order(count);
  for (int i = 0; i < count; ++i) order[i] = i;
  // A fixed seed makes the erase order repeat, so a failing run can be reproduced.
  std::shuffle(order.begin(), order.end(), std::mt19937(18));
  std::vector<bool> gone(count);
  for (int k = 0; k < count; ++k) {
    ASSERT_TRUE(index.Erase(components[order[k]].get()));
    gone[order[k]] = true;
    // After each erasure all 700 names are looked up again: erased ones must miss and every other
    // one must still be found.
    for (int i = 0; i < count; ++i)
      ASSERT_EQ(index.Find(components[i]->Name()), gone[i] ? nullptr : components[i].get())
          << components[i]->Name() << " after erasing " << k + 1;
  }
  EXPECT_EQ(index.Size(), 0u);

  // The emptied table takes them all again.
  for (const auto& c : components) index.Insert(c.get());
  EXPECT_EQ(index.Size(), static_cast<size_t>(count));
  for (const auto& c : components) EXPECT_EQ(index.Find(c->Name()), c.get());
}

}  // namespace
