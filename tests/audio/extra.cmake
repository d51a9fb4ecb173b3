# The tests make their own MP3 files with the LAME encoder (no pkg-config
# module on Debian, so the library is named directly).
target_link_libraries(${target} PRIVATE mp3lame)

# A tiny program that loads and plays the game's audio and then exits the
# way the game does; the tests run it in a fresh process to check the exit
# and to capture what OpenAL really plays.
add_executable(zarvi_audio_probe ${CMAKE_CURRENT_LIST_DIR}/probe/audio_probe.cpp)
target_compile_options(zarvi_audio_probe PRIVATE ${ZARVI_WARNINGS})
target_link_libraries(zarvi_audio_probe PRIVATE zarvi_core)
add_dependencies(${target} zarvi_audio_probe)
target_compile_definitions(${target} PRIVATE ZARVI_AUDIO_PROBE="$<TARGET_FILE:zarvi_audio_probe>")
