// SystemInfo: what the device offers — memory and the graphics device — for choosing a quality.
// Headless runs report the machine's memory and a null graphics device; the window layer fills
// in the real device once its context exists.
#pragma once
#include <string>

namespace engine {

enum class GraphicsDeviceType { Null, OpenGLES2, OpenGLES3, OpenGLCore };

class SystemInfo {
 public:
  static int systemMemorySize();    // MB
  static int graphicsMemorySize();  // MB
  static const std::string& graphicsDeviceName();
  static GraphicsDeviceType graphicsDeviceType();

  // memoryMB <= 0: the device shares system memory and names no figure (half of it is assumed).
  static void SetGraphicsDevice(std::string name, GraphicsDeviceType type, int memoryMB);
  // Tests stand in for other devices; a value <= 0 returns to the machine's own memory.
  static void SetSystemMemoryForTesting(int megabytes);

  // The interface a context's version string names ("OpenGL ES 3.2 Mesa ...", "4.6 (Core Profile)").
  static GraphicsDeviceType ParseGraphicsApi(const std::string& version);
};

}  // namespace engine
