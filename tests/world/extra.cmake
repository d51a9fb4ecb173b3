# The map tool's tests run the built zarvi-map and read its JSON output.
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
if(TARGET zarvi-map)
  add_dependencies(${target} zarvi-map)
  target_compile_definitions(${target} PRIVATE ZARVI_MAP_TOOL="$<TARGET_FILE:zarvi-map>")
endif()
