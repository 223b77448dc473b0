# Run by `cmake --install` after the desktop's files are in place: refreshes the file-type, the
# application-entry and the icon caches of the installation's data folder with the desktop's own
# tools, where they exist, so the .bas and .evf file types, the entry and its icon work at once. A
# staged installation (DESTDIR) leaves that to the package's own triggers. QM_DATADIR is the data
# folder, relative to the installation prefix unless absolute.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
if(IS_ABSOLUTE "${QM_DATADIR}")
  set(share "${QM_DATADIR}")
else()
  set(share "${CMAKE_INSTALL_PREFIX}/${QM_DATADIR}")
endif()
foreach(refresh "update-mime-database|mime" "update-desktop-database|-q|applications"
                "gtk-update-icon-cache|-q|-t|-f|icons/hicolor")
  string(REPLACE "|" ";" command "${refresh}")
  list(POP_FRONT command tool)
  list(POP_BACK command folder)
  unset(program)
  find_program(program ${tool} NO_CACHE)
  if(program AND IS_DIRECTORY "${share}/${folder}")
    message(STATUS "Refreshing: ${share}/${folder}")
    execute_process(COMMAND "${program}" ${command} "${share}/${folder}" RESULT_VARIABLE failed)
    if(failed)
      message(WARNING "${tool} could not refresh ${share}/${folder}")
    endif()
  endif()
endforeach()
