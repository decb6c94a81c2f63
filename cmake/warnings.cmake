# Warning and sanitizer flags shared by every target of the project.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra)
# Our own code builds clean under the strict set; third-party headers come in as SYSTEM includes,
# so their warnings stay theirs. Off keeps the warnings and drops -Werror, for a compiler whose new
# warnings are not fixed yet.
option(LARKFIELD_STRICT_WARNINGS "Treat warnings as errors, with -Wshadow -Wconversion -Wextra-semi -Wmissing-declarations" ON)
if(LARKFIELD_STRICT_WARNINGS)
  target_compile_options(project_options INTERFACE -Werror)
endif()
target_compile_options(project_options INTERFACE -Wshadow -Wconversion -Wextra-semi -Wmissing-declarations)
# Clang's -Wconversion also reports every signed index into a container, which GCC's leaves out;
# both compilers check the same set.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(project_options INTERFACE -Wno-sign-conversion)
endif()
if(LARKFIELD_SANITIZE)
  # Light optimisation: the long game-time tests would otherwise run near their timeout.
  target_compile_options(project_options INTERFACE -O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # The sanitizers' instrumentation leads GCC's flow analysis to false "may be used uninitialized"
  # reports inside the standard library (std::regex's states); they stay warnings there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(project_options INTERFACE -Wno-error=maybe-uninitialized)
  endif()
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
