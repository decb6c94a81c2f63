// The checks a List`1 object of a stream must pass to be read: a list whose layout is broken (no
// `_items`, a size below zero or beyond its array) is damage, never an empty list.
#pragma once
#include <optional>
#include <string>

#include "engine/serialization/nrbf_graph.h"

namespace engine::serialization {

// Whether a class object is a .NET generic list.
bool IsListClass(const NrbfObject& object);
// What is wrong with the layout of a list object; nothing when it reads as saved.
std::optional<std::string> ListLayoutDamage(const NrbfGraph& graph, const NrbfObject& list);
// The first list of the stream whose layout is broken, described with its object id.
std::optional<std::string> FirstDamagedList(const NrbfGraph& graph);

}  // namespace engine::serialization
