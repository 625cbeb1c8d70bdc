# Everything the game reads at run time goes under one folder in the build tree:
# rasterised art, generated sounds, layouts and the bundled font.
include(${CMAKE_CURRENT_LIST_DIR}/Art.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Sounds.cmake)

set(CURAVEL_FONT_DIR "/usr/share/fonts/truetype/comfortaa" CACHE PATH "Where the Comfortaa font is installed")

function(curavel_add_assets OUT_DIR)
  curavel_add_art(${CMAKE_SOURCE_DIR}/assets/art ${OUT_DIR}/art)
  curavel_add_sounds(${OUT_DIR}/sounds)

  set(copied)
  file(GLOB_RECURSE layouts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/layouts/*.json)
  foreach(src ${layouts})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/layouts ${src})
    set(dst ${OUT_DIR}/layouts/${rel})
    add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
                       DEPENDS ${src} VERBATIM)
    list(APPEND copied ${dst})
  endforeach()
  file(GLOB data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/*.json)
  foreach(src ${data})
    get_filename_component(name ${src} NAME)
    set(dst ${OUT_DIR}/data/${name})
    add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
                       DEPENDS ${src} VERBATIM)
    list(APPEND copied ${dst})
  endforeach()
  foreach(font Comfortaa-Bold.ttf Comfortaa-Regular.ttf)
    set(dst ${OUT_DIR}/fonts/${font})
    add_custom_command(OUTPUT ${dst}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CURAVEL_FONT_DIR}/${font} ${dst}
                       DEPENDS ${CURAVEL_FONT_DIR}/${font} VERBATIM)
    list(APPEND copied ${dst})
  endforeach()
  add_custom_target(curavel_assets ALL DEPENDS ${copied})
  add_dependencies(curavel_assets curavel_art curavel_sounds)
endfunction()
