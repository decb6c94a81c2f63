// ReadTracked: reads an authored value into a TrackedField, so loading marks it changed like any write.
#pragma once
#include "engine/core/fields.h"
#include "engine/ui/tracked_field.h"

namespace engine {

template <class T, class Owner>
void ReadTracked(FieldReader& f, const char* name, TrackedField<T, Owner>& field) {
  T value = field;
  f(name, value);
  field = value;
}

}  // namespace engine
