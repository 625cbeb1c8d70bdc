# The browser build: the libraries tools/web-libs.sh built for wasm (CURAVEL_WEB_PREFIX), and
# how the game's page is linked. Nothing here is used by the desktop build.
set(CURAVEL_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/work/libs/prefix" CACHE PATH "The wasm libraries")
list(PREPEND CMAKE_PREFIX_PATH ${CURAVEL_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${CURAVEL_WEB_PREFIX})
set(ZLIB_ROOT ${CURAVEL_WEB_PREFIX})

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(PNG REQUIRED)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CURAVEL_WEB_PREFIX}/include)
set(CURAVEL_NET_LIBS "")

# C++ exceptions are caught by the game (a bad file, a bad setting), so they stay on.
add_compile_options(-fexceptions)
# Clang finds captures GCC needs; the desktop build keeps the warning.
add_compile_options(-Wno-unused-lambda-capture)
add_link_options(-fexceptions)

function(curavel_web_executable target)
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0 -sUSE_SDL_IMAGE=0 -sUSE_SDL_TTF=0 -sUSE_SDL_MIXER=0 -sUSE_ZLIB=0 -sUSE_LIBPNG=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sMAX_WEBGL_VERSION=1 -sMIN_WEBGL_VERSION=1
    -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_curavel_dump,_curavel_http_done,_curavel_title_ready,_curavel_loading,_curavel_art_arrived
    -sEXPORTED_RUNTIME_METHODS=FS,ENV,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
    --js-library ${CMAKE_SOURCE_DIR}/src/engine/platform/page.js)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/platform/page.js)
endfunction()
