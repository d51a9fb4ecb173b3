# The install tests run "cmake --install" on this build folder into temporary
# prefixes, so everything that gets installed must be built first.
add_dependencies(${target} zarvi zarvi-map zarvi_dist_files)
target_compile_definitions(${target} PRIVATE ZARVI_CMAKE_COMMAND="${CMAKE_COMMAND}")
