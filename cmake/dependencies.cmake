# Finds the Debian-packaged libraries the project stands on (scripts/bootstrap installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
if(LARKFIELD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# glm's Debian config names its target glm::glm; older ones only "glm".
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm SYSTEM INTERFACE ${GLM_INCLUDE_DIRS})
endif()

# Engine-layer libraries.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
find_package(SQLite3 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(CURL REQUIRED)
find_path(RECAST_INCLUDE_DIR recastnavigation/DetourNavMesh.h REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recast INTERFACE)
# SYSTEM: third-party headers' warnings are theirs, not ours (imported targets get this already).
target_include_directories(recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(recast INTERFACE ${RECAST_DetourCrowd_LIBRARY} ${RECAST_DetourTileCache_LIBRARY}
                                       ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)  # stb_image, stb_image_write, stb_vorbis compiled once by Debian

# Presentation libraries (engine_render and the app only).
find_package(SDL2 REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_library(GLESV2_LIBRARY GLESv2 REQUIRED)
find_library(EGL_LIBRARY EGL REQUIRED)
