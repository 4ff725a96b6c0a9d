# Header-only spdlog on header-only fmt: there is no compiled library for the web.
include(${CMAKE_CURRENT_LIST_DIR}/../headers.cmake)
if(NOT TARGET spdlog::spdlog)
  add_library(spdlog::spdlog INTERFACE IMPORTED)
  set_target_properties(spdlog::spdlog PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SIDEBRAWL_WEB_HEADERS}"
    INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY;SPDLOG_FMT_EXTERNAL")
endif()
