# Canvas and recorded pictures: what the figure and the calculation sheet draw on.
list(APPEND platform_sources ${CMAKE_CURRENT_LIST_DIR}/picture.cpp)
