# Synthesises the game's sounds at build time from assets/sounds/recipes.json.
#
# curavel_add_sounds(OUT_DIR) builds the host tool `soundgen` and writes OUT_DIR/<name>.wav for
# every recipe; the target `curavel_sounds` (part of ALL) builds them and CURAVEL_SOUND_OUTPUTS
# lists the files. The names are read from the recipes when CMake runs, and editing the recipes
# re-runs CMake, so a new sound needs no edit here. soundgen leaves a WAV untouched when its
# bytes come out the same, so one changed recipe does not repackage every sound.
#
# curavel_add_sound_tests() adds the tool's unit tests and a check of the generated files
# (clipping, silence, clicks, lengths); call it where enable_testing() is in effect.
#
# Cross builds: set CURAVEL_SOUNDGEN to a soundgen built for the host and it is used instead.

include_guard(GLOBAL)

set(CURAVEL_SOUNDGEN "" CACHE FILEPATH "A host soundgen to run instead of building one (cross builds)")

function(_curavel_soundgen_paths)
    get_filename_component(root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
    set(_sg_src "${root}/tools/soundgen" PARENT_SCOPE)
    set(_sg_recipes "${root}/assets/sounds/recipes.json" PARENT_SCOPE)
endfunction()

function(_curavel_soundgen_targets)
    _curavel_soundgen_paths()
    if(TARGET soundgen)
        return()
    endif()
    find_package(nlohmann_json 3.2 REQUIRED)
    add_library(soundgen_core STATIC "${_sg_src}/recipe.cpp" "${_sg_src}/synth.cpp" "${_sg_src}/wav.cpp")
    target_include_directories(soundgen_core PUBLIC "${_sg_src}")
    target_compile_features(soundgen_core PUBLIC cxx_std_20)
    target_link_libraries(soundgen_core PUBLIC nlohmann_json::nlohmann_json)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(soundgen_core PUBLIC -Wall -Wextra)
    endif()
    add_executable(soundgen "${_sg_src}/main.cpp")
    target_link_libraries(soundgen PRIVATE soundgen_core)
endfunction()

function(curavel_add_sounds OUT_DIR)
    _curavel_soundgen_paths()
    get_filename_component(out "${OUT_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    _curavel_soundgen_targets()

    if(CURAVEL_SOUNDGEN)
        set(tool "${CURAVEL_SOUNDGEN}")
    else()
        set(tool soundgen)
    endif()
    # The shared recipes, then any a level or screen keeps in its own folder (ARGN).
    set(files "${_sg_recipes}" ${ARGN})
    set(outputs)
    foreach(recipes IN LISTS files)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${recipes}")
        file(READ "${recipes}" doc)
        string(JSON count ERROR_VARIABLE err LENGTH "${doc}" sounds)
        if(err OR count EQUAL 0)
            message(FATAL_ERROR "curavel_add_sounds: ${recipes} has no 'sounds' list ${err}")
        endif()
        math(EXPR last "${count} - 1")
        set(these)
        foreach(i RANGE ${last})
            string(JSON name GET "${doc}" sounds ${i} name)
            list(APPEND these "${out}/${name}.wav")
        endforeach()
        add_custom_command(
            OUTPUT ${these}
            COMMAND ${tool} "${recipes}" "${out}"
            DEPENDS ${tool} "${recipes}"
            COMMENT "Synthesising ${count} sounds from ${recipes}"
            VERBATIM)
        list(APPEND outputs ${these})
    endforeach()
    add_custom_target(curavel_sounds ALL DEPENDS ${outputs})

    set_property(GLOBAL PROPERTY CURAVEL_SOUND_DIR "${out}")
    set_property(GLOBAL PROPERTY CURAVEL_SOUND_RECIPES "${files}")
    set(CURAVEL_SOUND_OUTPUTS "${outputs}" PARENT_SCOPE)
endfunction()

function(curavel_add_sound_tests)
    _curavel_soundgen_paths()
    _curavel_soundgen_targets()
    find_package(GTest REQUIRED)
    include(GoogleTest)
    add_executable(soundgen_test "${_sg_src}/soundgen_test.cpp")
    target_link_libraries(soundgen_test PRIVATE soundgen_core GTest::gtest_main)
    gtest_discover_tests(soundgen_test TEST_PREFIX "soundgen.")

    get_property(dir GLOBAL PROPERTY CURAVEL_SOUND_DIR)
    get_property(files GLOBAL PROPERTY CURAVEL_SOUND_RECIPES)
    if(dir)
        add_test(NAME soundgen.generated_sounds COMMAND soundgen --info "${dir}" ${files})
    endif()
endfunction()
