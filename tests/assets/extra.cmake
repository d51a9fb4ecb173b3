# The reproducibility test runs the asset generator again into a scratch
# folder, with the same font sources, and compares every file.
if(TARGET zarvi-assetgen)
  add_dependencies(${target} zarvi-assetgen)
  target_compile_definitions(${target} PRIVATE
    ZARVI_ASSETGEN="$<TARGET_FILE:zarvi-assetgen>"
    ZARVI_PIXEL_FONT_DIR="${ZARVI_PIXEL_FONT_DIR}"
    ZARVI_DEJAVU_FONT="${ZARVI_DEJAVU_FONT}"
    ZARVI_DEJAVU_COPYRIGHT="${ZARVI_DEJAVU_COPYRIGHT}")
endif()
