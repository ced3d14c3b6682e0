# Run as a test (tests/CMakeLists.txt): the files listed in LISTA, one a
# line, must not name any word of NOMES ("A|B|C"): the terminal, the cash
# session and the operator reach the rules and the sale's commit as values
# (Sessao, core/nucleo/Sessao.h), never through a global.
cmake_minimum_required(VERSION 3.20)
file(STRINGS "${LISTA}" fontes)
set(achados "")
foreach(fonte ${fontes})
  file(STRINGS "${fonte}" linhas REGEX "(^|[^A-Za-z0-9_])(${NOMES})([^A-Za-z0-9_]|$)")
  foreach(linha ${linhas})
    string(STRIP "${linha}" linha)
    string(REPLACE ";" "," linha "${linha}")
    list(APPEND achados "${fonte}: ${linha}")
  endforeach()
endforeach()
list(LENGTH fontes total)
if(achados)
  list(JOIN achados "\n" texto)
  message(FATAL_ERROR "Nomes proibidos (${NOMES}):\n${texto}")
endif()
message(STATUS "${total} arquivos sem ${NOMES}")
