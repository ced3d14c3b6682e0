# A rules library compiles with a folder first in its include path that holds
# every header of Qt Widgets and Qt Print Support, by both spellings
# (<QtWidgets/QMessageBox> and <QMessageBox>), each one an #error: a widget
# header included by a rules source or by a header it includes stops the
# build there. The link check (marvetta_verifica_regras) keeps the libraries
# out of the link; this keeps their headers out of the sources.

set(MARVETTA_SEM_WIDGETS ${CMAKE_BINARY_DIR}/sem_widgets)

function(_marvetta_dir_modulo modulo saida)
  set(${saida} "" PARENT_SCOPE)
  get_target_property(dirs Qt6::${modulo} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(d ${dirs})
    if(d MATCHES "/Qt${modulo}$" AND IS_DIRECTORY "${d}")
      set(${saida} ${d} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

function(_marvetta_gera_bloqueio)
  # Names a rules library may include without a module prefix.
  set(permitidos "")
  foreach(modulo Core Gui Sql Network)
    _marvetta_dir_modulo(${modulo} d)
    if(d)
      file(GLOB nomes RELATIVE ${d} ${d}/*)
      list(APPEND permitidos ${nomes})
    endif()
  endforeach()
  foreach(modulo Widgets PrintSupport)
    _marvetta_dir_modulo(${modulo} d)
    if(NOT d)
      message(FATAL_ERROR "Cabeçalhos de Qt${modulo} não encontrados")
    endif()
    file(GLOB nomes RELATIVE ${d} ${d}/*)
    foreach(h ${nomes})
      if(IS_DIRECTORY ${d}/${h})
        continue()
      endif()
      set(texto "#error \"Qt${modulo}/${h}: a biblioteca de regras não usa telas; mova esta parte para a biblioteca de telas\"\n")
      set(alvos ${MARVETTA_SEM_WIDGETS}/Qt${modulo}/${h})
      if(NOT h IN_LIST permitidos)
        list(APPEND alvos ${MARVETTA_SEM_WIDGETS}/${h})
      endif()
      foreach(alvo ${alvos})
        if(NOT EXISTS ${alvo})
          file(WRITE ${alvo} "${texto}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
_marvetta_gera_bloqueio()

# The check at configure time: a source that includes a widget header with
# the rules libraries' include path does not compile, and the same source
# with a Qt Core header does (so the first failure is the block, not the
# compiler).
function(_marvetta_testa_bloqueio)
  set(dir ${CMAKE_BINARY_DIR}/CMakeFiles/sem_widgets_teste)
  foreach(caso widgets core)
    if(caso STREQUAL widgets)
      set(inc "#include <QtWidgets/QMessageBox>\n#include <QMessageBox>\n")
    else()
      set(inc "#include <QtCore/QString>\n#include <QString>\n")
    endif()
    file(WRITE ${dir}/${caso}.cpp "${inc}int main() { return 0; }\n")
    try_compile(compila ${dir}/${caso}
      SOURCES ${dir}/${caso}.cpp
      CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${MARVETTA_SEM_WIDGETS}"
      LINK_LIBRARIES Qt6::Core
      CXX_STANDARD 20
      OUTPUT_VARIABLE saida)
    if(caso STREQUAL widgets AND compila)
      message(FATAL_ERROR "Um cabeçalho de Qt Widgets compilou com o caminho das regras: o bloqueio não vale")
    elseif(caso STREQUAL core AND NOT compila)
      message(FATAL_ERROR "O teste do bloqueio de Qt Widgets não compila nem Qt Core:\n${saida}")
    endif()
  endforeach()
  message(STATUS "Regras: cabeçalhos de Qt Widgets e Qt Print Support bloqueados")
endfunction()
_marvetta_testa_bloqueio()
