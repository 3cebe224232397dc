# Painting on Qt: replay of recorded pictures into images and onto printers, and the fonts.
add_library(zarnek_platform_qt_paint
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster.cpp
)
target_link_libraries(zarnek_platform_qt_paint PUBLIC zarnek_platform Qt6::Gui)
