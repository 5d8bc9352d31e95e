# Script binding sources register themselves at start-up and nothing refers to them, so a plain
# static link drops them and their classes are silently missing from scripts. Each binding source
# defines one symbol named after its registration function (nib_script_bindings_<fn>, see
# platform/script/binding.h), and every program that links the library, directly or through other
# libraries, is told to keep that symbol. Unlike linking the library whole, this stays right when a
# library appears twice on a link line, and it pulls in only the binding sources and what they use.

# nib_keep_binding_sources(library sources...): keeps every binding source among sources in each
# program that links library.
function(nib_keep_binding_sources library)
  set(mark "^NIB_SCRIPT_BINDINGS\\(([A-Za-z_][A-Za-z0-9_]*)\\)")
  foreach(source ${ARGN})
    file(STRINGS ${source} lines REGEX "${mark}")
    foreach(line ${lines})
      string(REGEX MATCH "${mark}" found "${line}")
      target_link_options(${library} INTERFACE "LINKER:--undefined=nib_script_bindings_${CMAKE_MATCH_1}")
    endforeach()
  endforeach()
endfunction()
