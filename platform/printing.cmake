# The printer interface: a header only, for the print run of the calculation sheet.
list(APPEND platform_sources ${CMAKE_CURRENT_LIST_DIR}/printer.h)
