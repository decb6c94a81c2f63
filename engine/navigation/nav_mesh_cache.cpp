// Navigation meshes kept by source key, and builds run ahead on worker threads.
#include "engine/navigation/nav_mesh_cache.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

namespace {

// Keeps a few built tile buffers, found by a hash of geometry and settings, and makes a fresh
// Detour mesh from them on request. Prepare and Acquire compute the same key, so a build started
// ahead is found later through its shared future, finished or not. Entries hold tile data and not
// meshes, so evicting one leaves the meshes already handed out intact. The entry list, use clock
// and counters have no lock; workers touch only their own copy of the input.
template <class T>
uint64_t HashBytes(const std::vector<T>& values) {
  const std::string_view bytes(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
  return std::hash<std::string_view>{}(bytes);
}

uint64_t Mix(uint64_t seed, uint64_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

}  // namespace

NavMeshCache& NavMeshCache::Get() {
  static NavMeshCache cache;
  return cache;
}

NavMeshCache::Key NavMeshCache::KeyOf(const NavMeshSource& source, const NavMeshBuildSettings& s) {
  // The raw bytes are hashed in order, so the same triangles collected in another order count as
  // different geometry and are built again.
  uint64_t h = Mix(HashBytes(source.vertices), HashBytes(source.triangles));
  h = Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(s.agentTypeID)));
  for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope})
    h = Mix(h, std::hash<float>{}(f));
  // The counts stand beside the hash, so two sources whose hashes collide are still told apart if
  // their sizes differ.
  return {h, source.vertices.size(), source.triangles.size()};
}

NavMeshCache::Entry* NavMeshCache::Find(const Key& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  if (it == entries_.end()) return nullptr;
  // Any lookup counts as a use, including one from Prepare. The returned pointer holds only until
  // the next Insert or Clear.
  it->lastUse = ++clock_;
  return &*it;
}

NavMeshCache::Entry& NavMeshCache::Insert(const Key& key, std::shared_future<std::shared_ptr<const NavMeshData>> data) {
  if (entries_.size() >= kKept) {
    // The least recently used goes; one still building finishes on its worker before it is freed.
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    entries_.erase(oldest);
  }
  entries_.push_back({key, std::move(data), ++clock_});
  return entries_.back();
}

void NavMeshCache::Prepare(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
  const Key key = KeyOf(source, settings);
  if (Find(key)) return;
  ++counters_.started;
  // The worker reads its own copy, so the caller may change or destroy the source as soon as this
  // returns.
  auto copy = std::make_shared<const NavMeshSource>(source);
  Insert(key, std::async(std::launch::async, [copy, settings] {
                return std::make_shared<const NavMeshData>(BuildNavMeshData(*copy, settings));
              }).share());
}

dtNavMesh* NavMeshCache::Acquire(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
  const Key key = KeyOf(source, settings);
  const auto start = std::chrono::steady_clock::now();
  const auto took = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  if (Entry* entry = Find(key)) {
    ++counters_.hits;
    // A zero timeout only polls, so that waits counts just the builds that really hold up the
    // caller.
    if (entry->data.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++counters_.waits;
      entry->data.wait();
      log::Info("Navigation mesh for agent type {}: waited {:.1f} ms for its build", settings.agentTypeID, took());
    }
    return MeshFromData(*entry->data.get(), settings.agentTypeID);
  }
  ++counters_.builds;
  std::promise<std::shared_ptr<const NavMeshData>> built;
  // An already fulfilled promise gives this result the same future type as a worker's. Empty
  // results are stored too, which spares a second build of geometry with nothing walkable.
  built.set_value(std::make_shared<const NavMeshData>(BuildNavMeshData(source, settings)));
  log::Info("Navigation mesh for agent type {}: built in {:.1f} ms", settings.agentTypeID, took());
  return MeshFromData(*Insert(key, built.get_future().share()).data.get(), settings.agentTypeID);
}

void NavMeshCache::Clear() {
  // Destroying the last shared_future of a std::async task blocks until the task ends, which is
  // what makes this wait.
  entries_.clear();
  counters_ = {};
}

}  // namespace engine
