// NavMeshCache: built navigation meshes by the geometry and agent size they were built from.
//
// A build takes a few hundred milliseconds over a whole street, far more than a frame. The mesh is a
// pure function of its source triangles and settings, so a build may run ahead on a worker thread
// (while a loading screen shows) and a scene loaded again with the same geometry reuses its mesh;
// where or when it was built changes nothing the agents do. Only the main thread calls in.
#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/navigation/nav_mesh_builder.h"

namespace engine {

class NavMeshCache {
 public:
  struct Counters {
    int builds = 0;  // built on the calling thread: nothing cached or on its way
    int started = 0;  // builds started on a worker
    int hits = 0;  // found cached or on its way
    int waits = 0;  // of the hits, those still building when asked for
  };

  static NavMeshCache& Get();

  // Starts building on a worker unless (source, settings) is cached or already on its way.
  void Prepare(const NavMeshSource& source, const NavMeshBuildSettings& settings);
  // A new mesh for (source, settings), owned by the caller: from the cache, waited for, or built
  // now. nullptr with a log line when nothing walkable was built.
  dtNavMesh* Acquire(const NavMeshSource& source, const NavMeshBuildSettings& settings);

  const Counters& counters() const { return counters_; }
  // Forgets every mesh (waiting for builds on their way) and zeroes the counters.
  void Clear();

 private:
  struct Key {
    uint64_t hash = 0;
    size_t vertices = 0;
    size_t triangles = 0;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    std::shared_future<std::shared_ptr<const NavMeshData>> data;
    uint64_t lastUse = 0;
  };
  // Scenes and agent types in play at once, with room for the premises changing back and forth.
  static constexpr size_t kKept = 6;

  static Key KeyOf(const NavMeshSource& source, const NavMeshBuildSettings& settings);
  Entry* Find(const Key& key);
  Entry& Insert(const Key& key, std::shared_future<std::shared_ptr<const NavMeshData>> data);

  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
  Counters counters_;
};

}  // namespace engine
