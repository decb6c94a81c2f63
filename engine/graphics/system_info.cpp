// Device facts: memory from the operating system, the graphics device from the window layer.
#include "engine/graphics/system_info.h"

#include <unistd.h>

#include <string_view>

namespace engine {

namespace {
// Keeps the graphics device and a memory override as process-wide state, and computes the rest
// when asked. Until SetGraphicsDevice replaces the record, the getters report the null device. An
// override also changes the graphics memory figure whenever the device names none, since that is
// half of system memory.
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
  // Widened before multiplying so that a 32-bit long cannot overflow: 4194304 pages of 4096 bytes
  // give 16384 MB.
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

GraphicsDeviceType SystemInfo::ParseGraphicsApi(const std::string& version) {
  constexpr std::string_view kEs = "OpenGL ES";
  const size_t es = version.find(kEs);
  if (es == std::string::npos) return version.empty() ? GraphicsDeviceType::Null : GraphicsDeviceType::OpenGLCore;
  // The search starts behind the prefix and only the first digit counts, so "OpenGL ES 3.2" yields
  // 3; with no digit the result is OpenGLES2.
  const size_t major = version.find_first_of("0123456789", es + kEs.size());
  // "OpenGL ES 2.0", and the "OpenGL ES-CM 1.1" profile, can only take the low level.
  if (major != std::string::npos && version[major] >= '3') return GraphicsDeviceType::OpenGLES3;
  return GraphicsDeviceType::OpenGLES2;
}

}  // namespace engine
