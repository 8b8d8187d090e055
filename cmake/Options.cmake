# Compiler settings shared by every target of the project.

option(SORVEL_LIBFUZZER "Build the readers' libFuzzer targets (clang; see the fuzz preset)" OFF)
if(SORVEL_LIBFUZZER AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SORVEL_LIBFUZZER needs clang: cmake --preset fuzz")
endif()

# The module's texts are GBK bytes, as in the files and records it shares with the suite;
# sources are UTF-8 and the compiler converts their literals. Clang has no -fexec-charset=GBK:
# the fuzzing build keeps its literals UTF-8, which only changes the bytes of the messages.
set(SORVEL_EXEC_CHARSET -fexec-charset=GBK)
if(SORVEL_LIBFUZZER)
    set(SORVEL_EXEC_CHARSET)
endif()
add_library(sorvel_options INTERFACE)
target_compile_options(sorvel_options INTERFACE
    ${SORVEL_EXEC_CHARSET}
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wno-multichar)
if(SORVEL_WERROR)
    target_compile_options(sorvel_options INTERFACE -Werror)
endif()
# A target whose SORVEL_UNINSTRUMENTED is on (or its folder's: tests/CMakeLists.txt sets it for
# the tests' own code under SORVEL_TESTS_UNINSTRUMENTED) is compiled without the sanitizers'
# checks but linked with their run-time: the module it calls keeps them, and the leak check runs
# at every exit. A test source compiles in half the time without them.
define_property(TARGET PROPERTY SORVEL_UNINSTRUMENTED INHERITED
                BRIEF_DOCS "Compile this target without the sanitizers' instrumentation")
if(SORVEL_SANITIZE)
    set(instrumented "$<NOT:$<BOOL:$<TARGET_PROPERTY:SORVEL_UNINSTRUMENTED>>>")
    target_compile_options(sorvel_options INTERFACE
        "$<${instrumented}:-fsanitize=address,undefined>" -fno-omit-frame-pointer
        "$<${instrumented}:-fno-sanitize-recover=undefined>")
    # The sanitizers' descriptors of every global make hundreds of thousands of relative
    # relocations in the module; packed, each test process starts in a fraction of the time.
    target_link_options(sorvel_options INTERFACE -fsanitize=address,undefined
        -Wl,-z,pack-relative-relocs)
endif()
# Coverage for libFuzzer in every object, address and undefined-behaviour checks; the fuzz
# executables add -fsanitize=fuzzer themselves, which brings in the fuzzer's main.
if(SORVEL_LIBFUZZER)
    target_compile_options(sorvel_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(sorvel_options INTERFACE -fsanitize=address,undefined)
endif()
