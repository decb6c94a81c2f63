// Probe: a test behaviour that records its lifecycle calls into a shared journal.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace testing_support {

// The static inside an inline function gives all source files the same journal. It lives as long
// as the program, so entries from an earlier test remain until someone clears them.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public engine::Behaviour {
 public:
  std::string label = "probe";
  int count = 0;
  float speed = 0;
  engine::Ref<engine::GameObject> target;

  // The names in quotes are the keys scene data uses for these fields.
  void ReadFields(engine::FieldReader& f) override { f("label", label)("count", count)("speed", speed)("target", target); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  // Entries are appended in call order, so calls of several probes can be compared: a probe
  // labelled "a" adds "a.Awake".
  void Note(const std::string& what) const { Journal().push_back(label + "." + what); }
};

}  // namespace testing_support
