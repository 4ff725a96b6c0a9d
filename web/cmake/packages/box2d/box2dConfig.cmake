# Box2D built for the web by scripts/web-deps.
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d INTERFACE IMPORTED)
  set_target_properties(box2d::box2d PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SIDEBRAWL_WEB_DEPS}/include"
    INTERFACE_LINK_LIBRARIES "${SIDEBRAWL_WEB_DEPS}/lib/libbox2d.a")
endif()
