# Dialogs, beep and help: the interfaces the windows use, with a scripted dialogs for tests.
list(APPEND platform_sources
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scripted_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/beep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help.cpp
)
