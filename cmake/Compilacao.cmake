# How the targets compile, set once for all of them.
#
# - The build type "Testes" (test.sh's build): no optimisation and no debug
#   information, which the tests do not need and which cost most of a build's
#   time; with CMAKE_UNITY_BUILD each folder's sources compile as one unit.
# - moc runs without the system's include folders (cmake/moc-sem-sistema.sh.in).
# - MARVETTA_PCH: precompiled headers (platform/pch), one set per kind of target.

add_compile_options($<$<CONFIG:Testes>:-O0> $<$<CONFIG:Testes>:-g0>)
# mold links the test executables ten times faster than ld; in the
# foreground (its time counted) and on one thread (the build runs many links
# at once).
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options($<$<CONFIG:Testes>:-fuse-ld=mold> $<$<CONFIG:Testes>:-Wl,--no-fork>
                   $<$<CONFIG:Testes>:-Wl,--threads=1>)
endif()

option(MARVETTA_PCH "Precompiled headers (platform/pch)" ON)
if(MARVETTA_PCH)
  add_subdirectory(platform/pch)
  add_compile_options(-Winvalid-pch)
endif()

get_target_property(_moc_real Qt6::moc IMPORTED_LOCATION)
if(NOT _moc_real)
  get_target_property(_moc_real Qt6::moc IMPORTED_LOCATION_RELEASE)
endif()
set(MOC_REAL ${_moc_real})
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-sem-sistema.sh.in ${CMAKE_BINARY_DIR}/moc-sem-sistema.sh
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)

# Every C++ target below `dir`: moc through the wrapper and, with
# MARVETTA_PCH, the precompiled headers of its kind (the tests' set when it
# links Qt Test with the widgets and the network, the screens' when it links
# Qt Widgets, else the rules' set). A target whose definitions do not match
# its set's compiles without it (-Winvalid-pch tells).
function(marvetta_ajusta_alvos dir)
  get_property(alvos DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    if(NOT tipo MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(automoc ${alvo} AUTOMOC)
    if(automoc)
      set_target_properties(${alvo} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-sem-sistema.sh)
    endif()
    get_target_property(fontes ${alvo} SOURCES)
    if(NOT MARVETTA_PCH OR alvo MATCHES "^pch_" OR NOT fontes MATCHES "\\.cpp")
      continue()
    endif()
    set(vistos "")
    _marvetta_fecho(${alvo} vistos vistos)
    if("Qt6::Test" IN_LIST vistos AND "Qt6::Widgets" IN_LIST vistos AND "Qt6::Network" IN_LIST vistos)
      set(kind pch_testes)
    elseif("Qt6::Widgets" IN_LIST vistos)
      set(kind pch_telas)
    else()
      set(kind pch_regras)
    endif()
    target_precompile_headers(${alvo} REUSE_FROM ${kind})
    _marvetta_mocs_sem_pch(${alvo} "${fontes}")
  endforeach()
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subs})
    marvetta_ajusta_alvos(${sub})
  endforeach()
endfunction()

# A target whose headers declare no Qt object (most tests: their moc is
# included by the .cpp) gets an empty mocs_compilation.cpp; loading the
# precompiled headers for it cost more than the rest of that compile, so it
# compiles without them. A header missed here only compiles slower.
function(_marvetta_mocs_sem_pch alvo fontes)
  get_target_property(automoc ${alvo} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(dir ${alvo} SOURCE_DIR)
  foreach(f ${fontes})
    if(NOT IS_ABSOLUTE ${f})
      set(f ${dir}/${f})
    endif()
    string(REGEX REPLACE "\\.(cpp|cxx|cc)$" ".h" h ${f})
    foreach(cab ${f} ${h})
      if(cab MATCHES "\\.(h|hpp)$" AND EXISTS ${cab})
        file(STRINGS ${cab} qobj REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(qobj)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  get_target_property(bin ${alvo} BINARY_DIR)
  set_source_files_properties(${bin}/${alvo}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${alvo}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
