# Shared compile settings and helpers for the project's targets.

# Every linked library is loaded, even one that only registers component types or wires hooks
# from static initialisers (content files name those types; nothing else references them).
add_link_options(LINKER:--no-as-needed)
add_library(kl_warnings INTERFACE)
target_compile_options(kl_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Woverloaded-virtual -Wno-missing-field-initializers)

if(KL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kl_library(<name> DIRS <dir>... [DEPS <target>...]): one library from every .cpp below the dirs.
function(kl_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${ARG_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")  # program entry points are not library code
  if(srcs)
    # Shared, so that component types registered by static initialisers are never dropped.
    add_library(${name} SHARED ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kl_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kl_test(<name> <dir> [DEPS ...]): one GoogleTest program from every .cpp below <dir>.
function(kl_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main kl_warnings)
  target_compile_definitions(${name} PRIVATE KL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # scripts/test.sh exports the headless SDL drivers for every test.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# kl_engine_service(<name> DEPS ...): an engine service library from the calling folder;
# the umbrella `engine` target links every service.
function(kl_engine_service name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  kl_library(${name} DIRS ${CMAKE_CURRENT_SOURCE_DIR} DEPS engine_core ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY KL_ENGINE_SERVICES ${name})
endfunction()

# kl_module(<top> <name> DEPS ...): a library of the app's code from the calling folder
# (core/rest -> core_rest); the umbrella target <top> (core, app, ...) links every module.
function(kl_module top name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  kl_library(${name} DIRS ${CMAKE_CURRENT_SOURCE_DIR} DEPS engine ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY KL_MODULES_${top} ${name})
endfunction()

# kl_umbrella(<top> DEPS ...): adds every module folder below the calling folder, then the
# umbrella target that links them all.
function(kl_umbrella top)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(f ${lists})
    get_filename_component(d ${f} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
  add_library(${top} INTERFACE)
  get_property(mods GLOBAL PROPERTY KL_MODULES_${top})
  target_include_directories(${top} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${top} INTERFACE ${ARG_DEPS} ${mods})
endfunction()
