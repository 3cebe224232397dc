# Fails when a file of a Qt-free library includes a Qt header.
file(GLOB_RECURSE sources
  ${ROOT}/core/*.h ${ROOT}/core/*.cpp ${ROOT}/datafile/*.h ${ROOT}/datafile/*.cpp
  ${ROOT}/figure/*.h ${ROOT}/figure/*.cpp ${ROOT}/report/*.h ${ROOT}/report/*.cpp)
file(GLOB platform_sources ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
set(offenders "")
foreach(source ${sources} ${platform_sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt)")
  if(lines)
    list(APPEND offenders "${source}: ${lines}")
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "Qt headers below ui/:\n${offenders}")
endif()
