// The OpenGL ES 3.0 API, the same on desktop (Mesa) and on Android.
#pragma once
#include <GLES3/gl3.h>
