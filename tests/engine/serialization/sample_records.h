// Records with every kind of saved field, and one filled sample of them, shared by the serializer's
// tests, the corpus run and the fuzz target (the interop program declares the same classes in C#);
// and a filled bought-items record, the game's largest, for the interop tests and the benchmarks.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "premises/purchased_items_data.h"

namespace sample {

enum class Mood { Calm = 0, Busy = 3 };

struct Leaf {
  static constexpr const char* kClassName = "Owner+Leaf";
  int id = 0;
  std::string label;
  engine::Vec3 at{0, 0, 0};
  template <class V>
  void Describe(V& v) {
    v("id", id);
    v("label", label);
    v("at", at);
  }
  bool operator==(const Leaf&) const = default;
};

struct Everything {
  static constexpr const char* kClassName = "Everything";
  int i = 0;
  int64_t big = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  std::string s;
  Mood mood = Mood::Calm;
  engine::Vec3 v{0, 0, 0};
  engine::Quat q{1, 0, 0, 0};
  Leaf leaf;
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<bool> bools;
  std::vector<std::string> strings;
  std::vector<engine::Vec3> points;
  std::vector<engine::Quat> rotations;
  std::vector<Leaf> leaves;
  template <class V>
  void Describe(V& v_) {
    v_("i", i);
    v_("big", big);
    v_("f", f);
    v_("d", d);
    v_("b", b);
    v_("s", s);
    v_("mood", mood);
    v_("v", v);
    v_("q", q);
    v_("leaf", leaf);
    v_("ints", ints);
    v_("floats", floats);
    v_("bools", bools);
    v_("strings", strings);
    v_("points", points);
    v_("rotations", rotations);
    v_("leaves", leaves);
  }
  bool operator==(const Everything&) const = default;
};

// The values the interop program checks and writes too; keep the two in step.
inline Everything Filled() {
  Everything e;
  e.i = -123456;
  e.big = 9000000000LL;
  e.f = 0.1f;
  e.d = -2.5e300;
  e.b = true;
  e.s = "Grüße, 银行";
  e.mood = Mood::Busy;
  e.v = {0, 1.5f, -2};
  e.q = engine::Quat(1, 0, 0, 0);
  e.leaf = {7, "seven", {1, 2, 3}};
  e.ints = {1, -2, 2147483647};
  e.floats = {0.25f, -0.0f, 3.4028235e38f};
  e.bools = {true, false, true};
  e.strings = {"a", "", "long text with spaces"};
  e.points = {{1, 2, 3}, {-1, -2, -3}};
  e.rotations = {engine::Quat(0.5f, 0.5f, 0.5f, 0.5f)};
  e.leaves = {{1, "one", {0, 0, 1}}, {2, "two", {0, 1, 0}}};
  return e;
}

// The bought-items record with `count` items: many small records in one list.
inline game::PurchasedItemsData Items(int count) {
  game::PurchasedItemsData data;
  for (int n = 0; n < count; ++n) {
    auto p = std::make_shared<game::ItemSavingProps>();
    p->mainCatId = n % 7;
    p->subCatId = n % 3;
    p->itemId = n;
    p->itemCount = 12;
    p->machineBalance = n * 10;
    p->isPlacedRight = true;
    p->itemPosition = {static_cast<float>(n), 0.5f, static_cast<float>(-n)};
    p->itemRotation = engine::Quat(0.7071068f, 0, 0.7071068f, 0);
    data.savedItems.push_back(p);
  }
  return data;
}

}  // namespace sample
