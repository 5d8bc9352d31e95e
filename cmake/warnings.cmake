# nib_target_warnings(target): the warning set for the project's own code.
function(nib_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor)
  # GCC 12 reports `"text" + std::string` at -O2 and above as an overlapping memcpy inside
  # libstdc++ (a known false positive of that release); clang keeps checking.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(NIB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# nib_library(name DIR dir): one static library from every source file of a folder tree.
function(nib_library name)
  cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    # A folder whose first sources have not landed yet still yields a library to link.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  nib_keep_binding_sources(${name} ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  nib_target_warnings(${name})
endfunction()
