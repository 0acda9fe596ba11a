# One place for warnings, Qt defines and sanitizer flags; every target links vendra_options.
add_library(vendra_options INTERFACE)
option(VENDRA_WERROR "Fail the build on any warning" OFF)
target_compile_options(vendra_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual)
if(VENDRA_WERROR)
    target_compile_options(vendra_options INTERFACE -Werror)
endif()
target_compile_definitions(vendra_options INTERFACE
    QT_USE_QSTRINGBUILDER
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_KEYWORDS
    VENDRA_VERSION="${PROJECT_VERSION}")
# The program's own code names the encoding of every conversion between bytes and text. Tests are left out: their
# literals are fixtures, where the implicit UTF-8 of a plain literal is what they mean.
add_library(vendra_strict_text INTERFACE)
target_compile_definitions(vendra_strict_text INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                                        QT_NO_CAST_FROM_BYTEARRAY)

# A unity build includes each source into a batch file, where GCC takes an anonymous-namespace test fixture for one
# declared in a header.
if(CMAKE_UNITY_BUILD)
    target_compile_options(vendra_options INTERFACE -Wno-subobject-linkage)
endif()

# lld links the test build's twenty-odd executables (Qt, the sanitizers, debug information) several times faster
# than the default linker; without it the default one links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VENDRA_HAVE_LLD)
if(VENDRA_HAVE_LLD)
    target_link_options(vendra_options INTERFACE -fuse-ld=lld)
endif()
if(VENDRA_SANITIZE)
    target_compile_options(vendra_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
    target_link_options(vendra_options INTERFACE -fsanitize=address,undefined)
endif()
if(VENDRA_FUZZ)
    target_compile_options(vendra_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(vendra_options INTERFACE -fsanitize=address,undefined)
endif()
