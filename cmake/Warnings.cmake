add_library(fistfall_options INTERFACE)
target_compile_options(fistfall_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
  -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(FISTFALL_WERROR)
  target_compile_options(fistfall_options INTERFACE -Werror)
endif()
if(FISTFALL_SANITIZE)
  target_compile_options(fistfall_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(fistfall_options INTERFACE -fsanitize=address,undefined)
endif()
