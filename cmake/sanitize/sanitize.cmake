# KELVRA_SANITIZE: every target built with AddressSanitizer (leak checking included) and
# UndefinedBehaviorSanitizer. Any report ends the program with a failure, so a test that
# trips one fails. Qt and the other system libraries are not instrumented; the leaks they
# keep until exit are suppressed by lsan.supp, which names system libraries only.
#
# The build is optimised lightly (-O1): fast enough for the whole suite, with stack
# traces that still match the code.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang|GNU")
  message(FATAL_ERROR "KELVRA_SANITIZE needs clang or g++")
endif()

set(KELVRA_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
add_compile_options(${KELVRA_SANITIZE_FLAGS} -O1)
add_link_options(${KELVRA_SANITIZE_FLAGS})

# For the fuzz targets all of Kelvra's code records the coverage libFuzzer steers by;
# only the targets themselves link libFuzzer's main (fuzz/CMakeLists.txt).
if(KELVRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELVRA_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(KELVRA_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)

# The sanitizers' default options, compiled into every program that links Kelvra, so a
# test run by hand behaves as it does under CTest. ASAN_OPTIONS, UBSAN_OPTIONS and
# LSAN_OPTIONS in the environment still override them.
function(kelvra_sanitizer_defaults target)
  target_sources(${target} INTERFACE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/defaultoptions.cpp)
  target_compile_definitions(${target} INTERFACE
    KELVRA_LSAN_SUPPRESSIONS="${KELVRA_LSAN_SUPPRESSIONS}")
endfunction()
