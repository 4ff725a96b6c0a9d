# Debian's header-only libraries, seen through a folder of links: putting /usr/include
# itself on the path would hide the web's C library behind the desktop's.
include_guard(GLOBAL)
set(SIDEBRAWL_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
foreach(dir nlohmann spdlog fmt CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run make deps")
  endif()
  if(NOT EXISTS "${SIDEBRAWL_WEB_HEADERS}/${dir}")
    file(MAKE_DIRECTORY "${SIDEBRAWL_WEB_HEADERS}")
    file(CREATE_LINK "/usr/include/${dir}" "${SIDEBRAWL_WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()
