# Core libraries: mirov_core_library(<name> <sources...> LIBS <libs...>) adds one and
# records it; mirov_check_core() refuses, at configure time, a recorded library that links
# Qt Gui or Qt Widgets, directly or through any library it links.

function(mirov_core_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY MIROV_CORE_TARGETS ${name})
endfunction()

# The command line and Python must run without a display.
function(mirov_check_core)
  get_property(core GLOBAL PROPERTY MIROV_CORE_TARGETS)
  foreach(target IN LISTS core)
    set(seen "")
    set(queue ${target})
    while(queue)
      list(POP_FRONT queue t)
      if(t IN_LIST seen OR t MATCHES "^\\$<" OR t MATCHES "^-")
        continue()
      endif()
      list(APPEND seen ${t})
      if(t MATCHES "^Qt6::(Gui|Widgets)$")
        message(FATAL_ERROR "The core library ${target} links ${t}; the core must run without a display "
                            "(Qt Core at most). Move the code that needs ${t} to src/render or src/gui.")
      endif()
      if(TARGET ${t})
        foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
          get_target_property(libs ${t} ${property})
          if(libs)
            list(APPEND queue ${libs})
          endif()
        endforeach()
      endif()
    endwhile()
  endforeach()
endfunction()
