// SavedRecords: every record the game saves under its own key, in the order the game first writes
// them, and the visitors the tests walk them with: member names, a filler that moves every member
// off its default, and a flat text form two records are compared by. A new record goes in the list.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/customer_loan_record_data.h"
#include "bank/manager_room_manager.h"
#include "core/game_data.h"
#include "core/player_data.h"
#include "engine/core/math.h"
#include "engine/serialization/field_kinds.h"
#include "premises/purchased_items_data.h"
#include "staff/emplayees_save_data.h"
#include "store/super_store_savable_data.h"
#include "ui/tutorial_savable.h"

namespace testing_support {

using SavedRecords =
    std::tuple<game::GameData, game::PlayerData, game::PurchasedItemsData, game::BankManager::BankSavableData,
               game::BankLockerManager::LockerSavableData, game::EmplayeesSaveData, game::CustomerLoanRecordData,
               game::TutorialSavable, game::ManagerRoomSaveableData, game::SuperStoreSavableData>;

// Calls `f.template operator()<R>()` for every saved record R.
template <class F>
void ForEachSavedRecord(F&& f) {
  [&]<class... R>(std::tuple<R...>*) { (f.template operator()<R>(), ...); }(static_cast<SavedRecords*>(nullptr));
}

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// The member names of one record, in the order it writes them.
struct MemberNames {
  std::vector<std::string> names;
  template <class T>
  void operator()(const char* name, T&) {
    names.emplace_back(name);
  }
};

template <class R>
std::vector<std::string> MemberNamesOf() {
  R record{};
  MemberNames names;
  record.Describe(names);
  return names.names;
}

// Moves every member of a record off its default, recursively: lists get two distinct elements,
// shared records are made, and numbers and texts each differ from the others, so that two members
// read into each other's place show.
struct FillEveryMember {
  int next = 1;

  template <class F>
  void operator()(const char*, F& field) {
    Fill(field);
  }

  template <class F>
  void Fill(F& field) {
    const int n = next++;
    if constexpr (engine::serialization::SavedRecord<F>) {
      field.Describe(*this);
    } else if constexpr (IsShared<F>::value) {
      field = std::make_shared<typename F::element_type>();
      Fill(*field);
    } else if constexpr (IsList<F>::value) {
      field.resize(field.size() + 2);
      Fill(field[field.size() - 2]);
      Fill(field.back());
    } else if constexpr (std::is_same_v<F, bool>) {
      field = !field;
    } else if constexpr (std::is_enum_v<F>) {
      field = static_cast<F>(static_cast<int32_t>(field) + 1);
    } else if constexpr (std::is_floating_point_v<F>) {
      field = static_cast<F>(field + static_cast<F>(n * 1000) + static_cast<F>(n % 7) + 0.25);
    } else if constexpr (std::is_arithmetic_v<F>) {
      field = static_cast<F>(field + n * 1000 + n % 7 + (std::is_floating_point_v<F> ? 0.25 : 0));
    } else if constexpr (std::is_same_v<F, std::string>) {
      field += "vär " + std::to_string(n);
    } else if constexpr (std::is_same_v<F, engine::Vec3>) {
      const float nf = static_cast<float>(n);
      field += engine::Vec3(nf + 0.5f, -nf, nf * 2.0f);
    } else if constexpr (std::is_same_v<F, engine::Quat>) {
      const float nf = static_cast<float>(n);
      field = engine::Quat(0.5f, nf + 0.25f, -0.5f, nf * 0.125f);
    } else {
      static_assert(sizeof(F) == 0, "a saved field kind the filler does not know");
    }
  }
};

// One line per leaf value, named by its path ("savedItems[1].itemId=3"); floats bit for bit.
struct Flatten {
  std::vector<std::string> lines;
  std::string path;

  template <class F>
  void operator()(const char* name, const F& field) {
    const std::string outer = path;
    path += path.empty() ? name : std::string(".") + name;
    Put(field);
    path = outer;
  }

  template <class F>
  void Put(const F& field) {
    if constexpr (engine::serialization::SavedRecord<F>) {
      const_cast<F&>(field).Describe(*this);  // Describe is shared by readers and writers
    } else if constexpr (IsShared<F>::value) {
      if (field) Put(*field);
      else Line("null");
    } else if constexpr (IsList<F>::value) {
      Line("size " + std::to_string(field.size()));
      const std::string outer = path;
      for (size_t i = 0; i < field.size(); ++i) {
        path = outer + "[" + std::to_string(i) + "]";
        Put(static_cast<const typename F::value_type&>(field[i]));
      }
      path = outer;
    } else if constexpr (std::is_same_v<F, std::string>) {
      Line(field);
    } else if constexpr (std::is_floating_point_v<F>) {
      Line(Bits(field));
    } else if constexpr (std::is_same_v<F, engine::Vec3>) {
      Line(Bits(field.x) + "," + Bits(field.y) + "," + Bits(field.z));
    } else if constexpr (std::is_same_v<F, engine::Quat>) {
      Line(Bits(field.x) + "," + Bits(field.y) + "," + Bits(field.z) + "," + Bits(field.w));
    } else {
      Line(std::to_string(static_cast<int64_t>(field)));
    }
  }

  void Line(const std::string& value) { lines.push_back(path + "=" + value); }

  template <class F>
  static std::string Bits(F value) {
    std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t> bits;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
  }
};

template <class R>
std::vector<std::string> Flattened(const R& record) {
  Flatten flat;
  const_cast<R&>(record).Describe(flat);
  return flat.lines;
}

template <class R>
R FilledRecord() {
  R record{};
  FillEveryMember fill;
  record.Describe(fill);
  return record;
}

}  // namespace testing_support
