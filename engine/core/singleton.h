// The two rules managers follow for their static instance field.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace engine {

// "Destroy a later copy": the first copy keeps the field; a later one destroys its own object.
// Returns false for the later copy, which should then do nothing more.
template <class T>
bool KeepFirstInstance(T*& instance, T* self) {
  if (instance && instance != self) {
    Destroy(self->gameObject());
    return false;
  }
  instance = self;
  return true;
}

// "Take the newest": every new copy takes the field.
template <class T>
void TakeNewestInstance(T*& instance, T* self) {
  instance = self;
}

// Clears the field when its holder goes (call from OnDestroy).
template <class T>
void ReleaseInstance(T*& instance, const T* self) {
  if (instance == self) instance = nullptr;
}

}  // namespace engine
