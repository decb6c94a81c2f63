# Warning and sanitizer flags shared by every target of the project.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra)
if(LARKFIELD_SANITIZE)
  # Light optimisation: the long game-time tests would otherwise run near their timeout.
  target_compile_options(project_options INTERFACE -O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
