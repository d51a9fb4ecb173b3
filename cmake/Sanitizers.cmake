# The sanitizer build (-DZARVI_SANITIZE=ON): every program, library and test
# of the project is built with AddressSanitizer (LeakSanitizer included) and
# UndefinedBehaviorSanitizer. Any report ends the program with an error, so a
# test that triggers one fails.
#
#   cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZARVI_SANITIZE=ON
#
# Every program also gets the report options of SanitizerDefaults.cpp (and its
# measure for Mesa's driver) compiled in, so it behaves the same under CTest, when
# a test starts it as a child process and when it is run by hand.
set(ZARVI_SANITIZER_FLAGS
  -fsanitize=address,undefined,float-cast-overflow
  -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
add_compile_options(${ZARVI_SANITIZER_FLAGS} -O1)
add_link_options(${ZARVI_SANITIZER_FLAGS})

add_library(zarvi_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp)
target_compile_options(zarvi_sanitizer_defaults PRIVATE ${ZARVI_WARNINGS})
# Shared libraries (the end-to-end tests' counting library) link it too.
set_target_properties(zarvi_sanitizer_defaults PROPERTIES POSITION_INDEPENDENT_CODE ON)
# Linked into every target defined after this point.
link_libraries(zarvi_sanitizer_defaults)
