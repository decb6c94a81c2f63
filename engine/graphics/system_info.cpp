// Device facts: memory from the operating system, the graphics device from the window layer.
#include "engine/graphics/system_info.h"

#include <unistd.h>

namespace engine {

namespace {
struct Device {
  std::string name = "Null Device";
  GraphicsDeviceType type = GraphicsDeviceType::Null;
  int memoryMB = 0;
};
Device& Current() {
  static Device d;
  return d;
}
int gMemoryOverride = 0;

int MachineMemoryMB() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}
}  // namespace

int SystemInfo::systemMemorySize() { return gMemoryOverride > 0 ? gMemoryOverride : MachineMemoryMB(); }

int SystemInfo::graphicsMemorySize() {
  return Current().memoryMB > 0 ? Current().memoryMB : systemMemorySize() / 2;
}

const std::string& SystemInfo::graphicsDeviceName() { return Current().name; }
GraphicsDeviceType SystemInfo::graphicsDeviceType() { return Current().type; }

void SystemInfo::SetGraphicsDevice(std::string name, GraphicsDeviceType type, int memoryMB) {
  Current() = {std::move(name), type, memoryMB};
}

void SystemInfo::SetSystemMemoryForTesting(int megabytes) { gMemoryOverride = megabytes; }

}  // namespace engine
