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

# Music loudness is measured to EBU R128 with libebur128 (Debian package
# libebur128-dev).
if(NOT TARGET PkgConfig::ZARVI_EBUR128)
  pkg_check_modules(ZARVI_EBUR128 REQUIRED IMPORTED_TARGET libebur128)
endif()
target_link_libraries(${target} PRIVATE PkgConfig::ZARVI_EBUR128)
