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
if(VENDRA_SANITIZE)
    target_compile_options(vendra_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
    target_link_options(vendra_options INTERFACE -fsanitize=address,undefined)
endif()
if(VENDRA_FUZZ)
    target_compile_options(vendra_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(vendra_options INTERFACE -fsanitize=address,undefined)
endif()
