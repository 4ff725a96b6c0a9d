# Read after project() when the game is built for the browser (scripts/web-build passes
# it as CMAKE_PROJECT_INCLUDE): the desktop CMakeLists stays as it is, and each
# find_package below resolves to the web builds of SDL2 and Box2D from
# scripts/web-deps, or to the header-only libraries Debian ships in /usr/include.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "web/cmake/WebProject.cmake is for the emscripten toolchain only")
endif()
set(SIDEBRAWL_WEB_DEPS "" CACHE PATH "Prefix holding SDL2 and Box2D built for the web")
if(NOT EXISTS "${SIDEBRAWL_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${SIDEBRAWL_WEB_DEPS}/lib/libbox2d.a")
  message(FATAL_ERROR "No SDL2/Box2D for the web under '${SIDEBRAWL_WEB_DEPS}': run scripts/web-deps")
endif()

set(SDL2_DIR "${CMAKE_CURRENT_LIST_DIR}/packages/SDL2" CACHE PATH "" FORCE)
set(box2d_DIR "${CMAKE_CURRENT_LIST_DIR}/packages/box2d" CACHE PATH "" FORCE)
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/packages/nlohmann_json" CACHE PATH "" FORCE)
set(spdlog_DIR "${CMAKE_CURRENT_LIST_DIR}/packages/spdlog" CACHE PATH "" FORCE)
set(CLI11_DIR "${CMAKE_CURRENT_LIST_DIR}/packages/CLI11" CACHE PATH "" FORCE)

# Standard headers the web's older C++ library lacks (web/compat).
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/../compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Content parsing and a few number parsers catch exceptions, so they must work here too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Components register from static initialisers: the executable links our libraries whole.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

set(CMAKE_EXECUTABLE_SUFFIX ".js")
set(web_dir "${CMAKE_CURRENT_LIST_DIR}/..")
set(fonts /usr/share/fonts/truetype/dejavu)
string(JOIN " " web_link
  "-sALLOW_MEMORY_GROWTH=1" "-sINITIAL_MEMORY=64MB" "-sENVIRONMENT=web" "-sFORCE_FILESYSTEM=1"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # JS helpers SDL's audio and timers call from their inline JavaScript.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']"
  "-lidbfs.js" "--pre-js ${web_dir}/pre.js"
  "--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} ${web_link}")
