// RunLength: how long a long run plays, from an environment variable, so CI runs a short one.
#pragma once
#include <cstdlib>

namespace testing_support {

// The positive number in the variable `name`, or `fallback` when it is unset or not positive.
inline double RunLength(const char* name, double fallback) {
  const char* text = std::getenv(name);
  const double value = text ? std::atof(text) : 0;
  return value > 0 ? value : fallback;
}

}  // namespace testing_support
