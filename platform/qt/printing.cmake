# Printing on Qt: the printer with its dialogs, and the clipboard for a page bitmap.
add_library(zarnek_platform_qt_print
  ${CMAKE_CURRENT_LIST_DIR}/printer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clipboard.cpp
)
target_link_libraries(zarnek_platform_qt_print
  PUBLIC zarnek_platform_qt_paint Qt6::Widgets Qt6::PrintSupport)
