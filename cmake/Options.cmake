# Compiler settings shared by every target of the project.

# The module's texts are GBK bytes, as in the files and records it shares with the suite;
# sources are UTF-8 and the compiler converts their literals.
add_library(sorvel_options INTERFACE)
target_compile_options(sorvel_options INTERFACE
    -fexec-charset=GBK
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wno-multichar)
if(SORVEL_WERROR)
    target_compile_options(sorvel_options INTERFACE -Werror)
endif()
if(SORVEL_SANITIZE)
    target_compile_options(sorvel_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(sorvel_options INTERFACE -fsanitize=address,undefined)
endif()

