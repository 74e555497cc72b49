add_library(fistfall_options INTERFACE)
target_compile_options(fistfall_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
  -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
# GCC 12 reports false -Wrestrict overlaps in std::string assignment at -O3 (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(fistfall_options INTERFACE -Wno-restrict)
endif()
if(FISTFALL_WERROR)
  target_compile_options(fistfall_options INTERFACE -Werror)
endif()
if(FISTFALL_SANITIZE)
  target_compile_options(fistfall_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(fistfall_options INTERFACE -fsanitize=address,undefined)
endif()
if(FISTFALL_FUZZ)
  # Coverage for libFuzzer on everything the targets link; the fuzzer's own main comes at link.
  target_compile_options(fistfall_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(FISTFALL_TSAN)
  if(FISTFALL_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer and AddressSanitizer cannot be combined: use one preset or the other")
  endif()
  # GCC's maybe-uninitialized analysis misfires on instrumented std::variant and std::string code.
  target_compile_options(fistfall_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer
    -Wno-maybe-uninitialized)
  target_link_options(fistfall_options INTERFACE -fsanitize=thread)
endif()
