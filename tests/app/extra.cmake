# A small program that starts, plays and closes the game like main() does;
# StartupTest runs it and checks its exit status and its error stream.
add_executable(zarvi_exit_check ${dir}/exit_check/ExitCheck.cpp)
target_compile_options(zarvi_exit_check PRIVATE -Wall -Wextra)
target_link_libraries(zarvi_exit_check PRIVATE zarvi_core)
add_dependencies(${target} zarvi_exit_check)
target_compile_definitions(${target} PRIVATE ZARVI_EXIT_CHECK="$<TARGET_FILE:zarvi_exit_check>")
