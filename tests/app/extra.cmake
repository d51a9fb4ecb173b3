# A small program that starts, plays and closes the game like main() does;
# StartupTest runs it and checks its exit status and its error stream.
add_executable(zarvi_exit_check ${dir}/exit_check/ExitCheck.cpp)
target_compile_options(zarvi_exit_check PRIVATE ${ZARVI_WARNINGS})
target_link_libraries(zarvi_exit_check PRIVATE zarvi_core)
add_dependencies(${target} zarvi_exit_check)
target_compile_definitions(${target} PRIVATE ZARVI_EXIT_CHECK="$<TARGET_FILE:zarvi_exit_check>")

# The game with a state report for playing it through from a script (see the
# program's first lines); not a test itself.
add_executable(zarvi_play_probe ${dir}/play_probe/PlayProbe.cpp)
target_compile_options(zarvi_play_probe PRIVATE ${ZARVI_WARNINGS})
target_link_libraries(zarvi_play_probe PRIVATE zarvi_core)
