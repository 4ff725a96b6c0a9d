# SDL2 built for the web by scripts/web-deps.
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SIDEBRAWL_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${SIDEBRAWL_WEB_DEPS}/lib/libSDL2.a")
endif()
