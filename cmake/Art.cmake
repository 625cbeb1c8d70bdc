# Rasterises the game's SVG art at build time.
#
# curavel_add_art(SRC_DIR OUT_DIR [EXTRA_SRC EXTRA_PREFIX]...) turns every SRC_DIR/<path>.svg
# (and every EXTRA_SRC/<path>.svg into OUT_DIR/EXTRA_PREFIX/<path>, for the art a level or a
# screen keeps in its own folder) into OUT_DIR/<path>.png at 1x (one pixel a stage unit, for
# windows up to 1.5 times the stage) and <path>@2x.png at 2x (larger windows, zoomed-in
# views), and copies the SVG beside them: the engine reads the
# viewBox from that copy to find the registration point and the size in stage units.
# Each picture depends only on its own source, so editing one SVG re-rasterises one PNG.
# The target `curavel_art` (part of ALL) builds them; CURAVEL_ART_OUTPUTS lists the files.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
# Plain mkdir and cp rather than `cmake -E`: with two rasterisations they run once a picture,
# and a CMake process costs about as much as a rasterisation.
find_program(MKDIR mkdir REQUIRED)
find_program(CP cp REQUIRED)

function(curavel_add_art SRC_DIR OUT_DIR)
  get_filename_component(out_root "${OUT_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")

  # Pairs of (source folder, prefix of its pictures' names).
  set(roots "${SRC_DIR}" "")
  list(APPEND roots ${ARGN})
  set(pairs)
  list(LENGTH roots n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET roots ${i} root)
    list(GET roots ${j} prefix)
    get_filename_component(root "${root}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${root}/*.svg")
    foreach(svg IN LISTS found)
      file(RELATIVE_PATH rel "${root}" "${svg}")
      if(prefix)
        set(rel "${prefix}/${rel}")
      endif()
      list(APPEND pairs "${svg}|${rel}")
    endforeach()
  endforeach()
  if(NOT pairs)
    message(FATAL_ERROR "curavel_add_art: no SVG files under ${SRC_DIR}")
  endif()

  set(outputs)
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 svg)
    list(GET pair 1 rel)
    string(REGEX REPLACE "\\.svg$" "" stem "${rel}")
    set(png "${out_root}/${stem}.png")
    set(png2 "${out_root}/${stem}@2x.png")
    set(copy "${out_root}/${stem}.svg")
    get_filename_component(dir "${png}" DIRECTORY)
    add_custom_command(
      OUTPUT "${png}" "${png2}" "${copy}"
      COMMAND "${MKDIR}" -p "${dir}"
      COMMAND "${RSVG_CONVERT}" -z 1 -o "${png}" "${svg}"
      COMMAND "${RSVG_CONVERT}" -z 2 -o "${png2}" "${svg}"
      COMMAND "${CP}" "${svg}" "${copy}"
      DEPENDS "${svg}"
      COMMENT "Art ${stem}"
      VERBATIM)
    list(APPEND outputs "${png}" "${png2}" "${copy}")
  endforeach()

  add_custom_target(curavel_art ALL DEPENDS ${outputs})
  set(CURAVEL_ART_OUTPUTS "${outputs}" PARENT_SCOPE)
endfunction()
