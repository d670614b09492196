# Shared compile settings for every target of the project.
add_library(dimlight_options INTERFACE)
target_compile_options(dimlight_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough
  # Bit-identical runs across machines: no fused multiply-adds, no host-specific tuning.
  -ffp-contract=off)
# GCC 12 at -O3 (Release) sees overlapping copies inside std::string's own operator+
# ("literal" + a temporary string) where there are none, a known bug of that compiler
# fixed in 13; the warning finds nothing else in this code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(dimlight_options INTERFACE -Wno-restrict)
endif()
if(DIMLIGHT_WERROR)
  target_compile_options(dimlight_options INTERFACE -Werror)
endif()
if(DIMLIGHT_SANITIZE)
  target_compile_options(dimlight_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(dimlight_options INTERFACE -fsanitize=address,undefined)
endif()
if(DIMLIGHT_FUZZ)
  # Coverage for the fuzzer in every library; the fuzz targets add the fuzzer's main. The
  # checkers default to AddressSanitizer; "undefined" alone runs several times faster, for
  # the long runs that must reach millions of inputs.
  set(DIMLIGHT_FUZZ_CHECKS "address" CACHE STRING "Sanitizers the fuzz targets run under: address or undefined")
  set_property(CACHE DIMLIGHT_FUZZ_CHECKS PROPERTY STRINGS address undefined)
  if(NOT DIMLIGHT_FUZZ_CHECKS MATCHES "^(address|undefined)$")
    message(FATAL_ERROR "DIMLIGHT_FUZZ_CHECKS is \"${DIMLIGHT_FUZZ_CHECKS}\"; use address or undefined")
  endif()
  target_compile_options(dimlight_options INTERFACE -fsanitize=fuzzer-no-link,${DIMLIGHT_FUZZ_CHECKS} -fno-omit-frame-pointer)
  if(DIMLIGHT_FUZZ_CHECKS STREQUAL "undefined")
    target_compile_options(dimlight_options INTERFACE -fno-sanitize-recover=undefined)
  endif()
  target_link_options(dimlight_options INTERFACE -fsanitize=${DIMLIGHT_FUZZ_CHECKS})
endif()
