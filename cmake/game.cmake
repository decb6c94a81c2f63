# game: every subsystem folder of the game itself. Linked whole (WHOLE_ARCHIVE) so components register their type names.
set(GAME_SOURCES)
foreach(dir core ui premises bank staff services store)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC $<LINK_LIBRARY:WHOLE_ARCHIVE,engine>)

# The read-only data folder: a copy of assets/ beside the binaries, refreshed on every build.
add_custom_target(game_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${LARKFIELD_DATA_DIR}
  COMMENT "Copying assets")
add_dependencies(game game_assets)
