// Registers the test probe for scene data.
#include "support/probe.h"

#include "engine/core/component_registry.h"

using testing_support::Probe;
REGISTER_COMPONENT(Probe);
