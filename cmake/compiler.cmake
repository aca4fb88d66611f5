# Compiler flags, the shared compile cache and the precompiled header.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR "GCC below 13 frees a capturing lambda inside co_await twice. Use: cmake --preset default")
endif()

option(KORVANE_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)

# Damage is truncated 32-bit float arithmetic, so multiply-add must not be fused.
set(compile_flags -std=c++20 -fPIE -pthread -ffp-contract=off -Wall -Wextra -Werror
    -Wno-missing-field-initializers -Wno-unused-parameter -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
if(KORVANE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  list(APPEND compile_flags -O1 -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS ${sanitizers})
  add_link_options(${sanitizers})
else()
  list(APPEND compile_flags -O2 -g1)
endif()
add_link_options(-pthread)

find_program(CCACHE ccache)
if(CCACHE)
  # These settings make the cache hit across checkouts.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_MAXSIZE=15G
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND compile_flags -Wno-missing-designated-field-initializers)
  add_link_options(-fuse-ld=lld)

  # target_precompile_headers bakes the checkout's path into the result, which defeats the cache. The
  # header is therefore compiled from a path that depends only on its text.
  set(cache_home "$ENV{XDG_CACHE_HOME}")
  if(NOT cache_home)
    set(cache_home "$ENV{HOME}/.cache")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS cmake/precompiled.h)
  file(MD5 ${PROJECT_SOURCE_DIR}/cmake/precompiled.h header_hash)
  set(shared_header ${cache_home}/korvane/precompiled/${header_hash}.h)
  if(NOT EXISTS ${shared_header})
    configure_file(cmake/precompiled.h ${shared_header} COPYONLY)
  endif()
  set(precompiled ${PROJECT_BINARY_DIR}/precompiled.pch)
  add_custom_command(
    OUTPUT ${precompiled}
    COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${CMAKE_CXX_COMPILER} ${compile_flags} -fpch-instantiate-templates
            -Xclang -fno-pch-timestamp -MD -MF precompiled.d -x c++-header -c ${shared_header} -o precompiled.pch
    DEPENDS ${shared_header}
    DEPFILE ${PROJECT_BINARY_DIR}/precompiled.d
    COMMENT "Precompiling the standard headers"
    VERBATIM)
  add_custom_target(precompiled_header DEPENDS ${precompiled})
endif()

add_compile_options(${compile_flags})

function(use_precompiled_header target)
  if(precompiled)
    get_target_property(sources ${target} SOURCES)
    add_dependencies(${target} precompiled_header)
    target_compile_options(${target} PRIVATE "SHELL:-include-pch ${precompiled}")
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${precompiled})
  endif()
endfunction()

# Gives a target every source file below the given folders.
function(add_folders target)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  target_sources(${target} PRIVATE ${sources})
  use_precompiled_header(${target})
endfunction()
