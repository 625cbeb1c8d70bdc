# Everything the game reads at run time goes under one folder in the build tree:
# rasterised art, generated sounds, layouts and the bundled font.
include(${CMAKE_CURRENT_LIST_DIR}/Art.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Sounds.cmake)

set(CURAVEL_FONT_DIR "/usr/share/fonts/truetype/comfortaa" CACHE PATH "Where the Comfortaa font is installed")

# A level, a screen or a part of the lobby keeps its own assets in its folder (src/levels/<x>,
# src/screens/<x>, src/lobby/<x>):
# art/ (pictures named "<x>/..."), layouts/ (copied beside the shared layouts) and
# sounds.json (recipes, added to the shared ones) and packaged/ (files copied as they are,
# under the same paths).
function(curavel_add_assets OUT_DIR)
  file(GLOB folders LIST_DIRECTORIES true CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/levels/* ${CMAKE_SOURCE_DIR}/src/screens/* ${CMAKE_SOURCE_DIR}/src/lobby/*)
  set(extra_art)
  set(layout_dirs ${CMAKE_SOURCE_DIR}/assets/layouts)
  set(recipes)
  set(packaged_dirs)
  foreach(folder ${folders})
    get_filename_component(name ${folder} NAME)
    if(IS_DIRECTORY ${folder}/art)
      list(APPEND extra_art ${folder}/art ${name})
    endif()
    if(IS_DIRECTORY ${folder}/layouts)
      list(APPEND layout_dirs ${folder}/layouts)
    endif()
    if(EXISTS ${folder}/sounds.json)
      list(APPEND recipes ${folder}/sounds.json)
    endif()
    if(IS_DIRECTORY ${folder}/packaged)
      list(APPEND packaged_dirs ${folder}/packaged)
    endif()
  endforeach()
  curavel_add_art(${CMAKE_SOURCE_DIR}/assets/art ${OUT_DIR}/art ${extra_art})
  curavel_add_sounds(${OUT_DIR}/sounds ${recipes})

  set(copied)
  foreach(dir ${packaged_dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
    foreach(rel ${found})
      set(dst ${OUT_DIR}/${rel})
      add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dir}/${rel} ${dst}
                         DEPENDS ${dir}/${rel} VERBATIM)
      list(APPEND copied ${dst})
    endforeach()
  endforeach()
  set(layouts)
  foreach(dir ${layout_dirs})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.json)
    list(APPEND layouts ${found})
  endforeach()
  foreach(src ${layouts})
    get_filename_component(rel ${src} NAME)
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
  # A layout or data file whose source is gone must not linger in an old build folder: the
  # game would still find it. The globs above rerun this on any file added or removed.
  foreach(kind layouts data)
    file(GLOB outputs ${OUT_DIR}/${kind}/*.json)
    foreach(out ${outputs})
      if(NOT out IN_LIST copied)
        file(REMOVE ${out})
      endif()
    endforeach()
  endforeach()
  add_custom_target(curavel_assets ALL DEPENDS ${copied})
  add_dependencies(curavel_assets curavel_art curavel_sounds)
endfunction()
