# cmake -DNM=<nm> -DMODULE=<module> -DOUTPUT=<linker script> -P ModuleImports.cmake
# Writes a linker script that names every symbol the module leaves undefined, for the link of the
# executable that loads it: the executable then keeps (and exports) the definitions the module takes
# from it, even those it does not use itself. Symbols the executable's link does not define stay
# undefined there without harm; they are the module's own libraries'.
execute_process(COMMAND ${NM} --dynamic --undefined-only --format=posix ${MODULE}
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${listing}")
set(symbols)
foreach(line IN LISTS lines)
  # "name U" for a strong reference ("name w" for a weak one, which may stay unresolved).
  if(line MATCHES "^([^ @]+)(@[^ ]*)? U")
    list(APPEND symbols ${CMAKE_MATCH_1})
  endif()
endforeach()
list(JOIN symbols "\n  " joined)
set(script "/* The symbols that ${MODULE} takes from the executable. */\nEXTERN(\n  ${joined}\n)\n")
# Written only when it changes, so that the executable is linked again only then.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL script)
  file(WRITE ${OUTPUT} "${script}")
endif()
