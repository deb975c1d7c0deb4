# A fuzz build instruments every library for libFuzzer's coverage and for the sanitizers,
# so the fuzzer sees into the code it feeds and any undefined behaviour stops the run.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR WIN32)
    message(FATAL_ERROR "ENABLE_FUZZING needs clang on Linux: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
