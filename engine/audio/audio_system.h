// AudioSystem: the subsystem that plays the sources' voices through OpenAL Soft.
//
// With no sound output (a server or a sound card) it asks OpenAL for its null device, which
// mixes into nothing; if even that fails the game runs on, silent. Silent forces the null device
// (tests). None opens no OpenAL at all (headless runs, where no one listens: its context alone
// holds several megabytes); the voices still play on the sources' own clocks.
#pragma once
#include <memory>
#include <string>

#include "engine/core/subsystem.h"

namespace engine {

class AudioSystem : public Subsystem {
 public:
  enum class Output { Device, Silent, None };

  explicit AudioSystem(Output output = Output::Device);
  ~AudioSystem() override;

  // An OpenAL device is open (the null device counts).
  bool hasDevice() const;
  const std::string& deviceName() const;
  // OpenAL sources currently mirroring voices.
  int mirroredVoices() const;

  void AfterUpdate() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
