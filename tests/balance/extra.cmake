# The balance harness's library, and its program for the runs in workers.
target_link_libraries(${target} PRIVATE zarvi_balance)
add_dependencies(${target} zarvi-balance)
target_compile_definitions(${target} PRIVATE ZARVI_BALANCE="$<TARGET_FILE:zarvi-balance>")
