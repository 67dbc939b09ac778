# Shared compile settings and helpers for the project's targets.

# Every linked library is loaded, even one that only registers component types or wires hooks
# from static initialisers (content files name those types; nothing else references them).
add_link_options(LINKER:--no-as-needed)
add_library(kl_warnings INTERFACE)
target_compile_options(kl_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Woverloaded-virtual -Wno-missing-field-initializers)

# Our shared libraries are never interposed: let g++ inline and call directly within a file, as
# it would in a program, instead of going through the procedure linkage table.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-semantic-interposition)
endif()

if(KL_SANITIZE)
  # Line tables are all the sanitizers' reports need (file and line of each frame); full debug
  # information costs the sanitizer build about a sixth more compile time.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

# Parallel jobs bounded by memory as well as by cores. An end-to-end test file takes up to 1.8 GB
# to compile (under the sanitizers; over 2 GB while every header compiled its types' field
# readers), and ninja's default (cores + 2) of them at once ran a 24 GB machine out of memory;
# without swap it then crawls. Those files get a pool of their own, with room for twice that
# each: they are the build's last stretch, so the pool is no narrower than it must be. The
# others, and the links, are bounded by what the machine holds.
cmake_host_system_information(RESULT kl_mem_mib QUERY TOTAL_PHYSICAL_MEMORY)
cmake_host_system_information(RESULT kl_cores QUERY NUMBER_OF_LOGICAL_CORES)
function(kl_jobs out mib_per_job cap)
  math(EXPR n "${kl_mem_mib} / ${mib_per_job}")
  if(n GREATER cap)
    set(n ${cap})
  endif()
  if(n LESS 1)
    set(n 1)
  endif()
  set(${out} ${n} PARENT_SCOPE)
endfunction()
math(EXPR kl_core_cap "${kl_cores} + 2")
kl_jobs(kl_compile_jobs 1536 ${kl_core_cap})
kl_jobs(kl_heavy_jobs 4096 ${kl_core_cap})
kl_jobs(kl_link_jobs 3072 ${kl_core_cap})
set_property(GLOBAL PROPERTY JOB_POOLS kl_compile=${kl_compile_jobs} kl_heavy=${kl_heavy_jobs} kl_link=${kl_link_jobs})
set(CMAKE_JOB_POOL_COMPILE kl_compile)
set(CMAKE_JOB_POOL_LINK kl_link)

# Test programs only drive the libraries: -O1 and line tables are enough for their own code,
# and halve what their files cost to compile, in time and in memory.
set(kl_test_options)
if(NOT KL_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^Rel")
  set(kl_test_options -O1 -g1)
endif()

# Precompiled headers. Nearly every file includes the engine's component header, and with it
# the JSON library, fmt and the reflection templates: parsing them is about half of a clean
# build. One precompiled copy serves every library and program. ccache cannot cache files built
# with it unless told to (sloppiness), so it is off by default where ccache caches (developer
# builds, where the cache does that job) and on where it does not (CI, clean clones).
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT DEFINED ENV{CCACHE_DISABLE})
  set(kl_pch_default OFF)
else()
  set(kl_pch_default ON)
endif()
option(KL_PCH "Precompile the headers every file includes" ${kl_pch_default})
# Three copies: one built as the shared libraries are (-fPIC), one as the programs are, one as
# the test programs are; a precompiled header is only used with the code generation settings it
# was made with.
function(kl_pch_target name pic)
  file(WRITE ${PROJECT_BINARY_DIR}/${name}.cpp "// The precompiled header's own translation unit.\n")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ${pic})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json fmt::fmt glm::glm Threads::Threads kl_warnings)
  target_compile_definitions(${name} PRIVATE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)  # as engine_core
  target_precompile_headers(${name} PRIVATE <nlohmann/json.hpp> <fmt/format.h> ${PROJECT_SOURCE_DIR}/engine/core/component.h)
endfunction()
if(KL_PCH)
  # Some dependencies bring -pthread (and with it _REENTRANT); every file gets it, so the
  # precompiled header matches them all.
  add_compile_options(-pthread)
  kl_pch_target(kl_pch ON)
  kl_pch_target(kl_pch_program OFF)
  kl_pch_target(kl_pch_test OFF)
  target_compile_options(kl_pch_test PRIVATE ${kl_test_options})
  target_precompile_headers(kl_pch_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/source_dir.h)
endif()
# kl_use_pch(<target> [<pch>]): the target's files start from the shared precompiled header.
function(kl_use_pch target)
  if(KL_PCH)
    get_target_property(kind ${target} TYPE)
    if(ARGC GREATER 1)
      target_precompile_headers(${target} REUSE_FROM ${ARGV1})
    elseif(kind STREQUAL "EXECUTABLE")
      target_precompile_headers(${target} REUSE_FROM kl_pch_program)
    else()
      target_precompile_headers(${target} REUSE_FROM kl_pch)
    endif()
  endif()
endfunction()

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
    kl_use_pch(${name})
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
  target_compile_options(${name} PRIVATE ${kl_test_options})
  kl_use_pch(${name} kl_pch_test)
  # The paths themselves are compiled into kl_test_paths alone (see tests/support/source_dir.h).
  if(NOT TARGET kl_test_paths)
    add_library(kl_test_paths STATIC ${PROJECT_SOURCE_DIR}/tests/support/source_dir.cpp)
    target_include_directories(kl_test_paths PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(kl_test_paths PRIVATE KL_SOURCE_PATH="${PROJECT_SOURCE_DIR}"
                               KL_SCREENSHOT_PATH="${PROJECT_BINARY_DIR}/screenshots/e2e")
  endif()
  target_link_libraries(${name} PRIVATE kl_test_paths)
  if(NOT KL_PCH)
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/source_dir.h)
  endif()
  target_compile_definitions(${name} PRIVATE "KL_SOURCE_DIR=::kl::test::SourceDir()"
                             "KL_SCREENSHOT_DIR=::kl::test::ScreenshotDir()")
  # scripts/test.sh exports the headless SDL drivers for every test. The software GL renderer
  # starts a thread per core in every desktop test; with ctest running many at once that
  # oversubscribes the machine many times over, so each gets two.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LP_NUM_THREADS=2")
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

# kl_program_with_modules(<program> <target>...): the program carries in itself the code of
# every library of ours that the targets reach, instead of loading them; it links only the
# third-party libraries. A start that loaded ninety libraries of ours went mostly to the dynamic
# loader looking up their symbols. The test programs keep linking the shared libraries, whose
# links are cheap. The objects are listed dependencies first, so static initialisers run in the
# order the loader ran them. Resolved once every folder is read, when all libraries are known.
function(kl_program_with_modules program)
  # A deferred call reads its arguments when it runs: pass their values, not the names.
  string(JOIN " " targets ${program} ${ARGN})
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL kl_program_with_modules_now ${targets})")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld KL_HAVE_LLD)
  if(KL_HAVE_LLD)
    # One program of all the objects: lld links it in seconds, ld.bfd in most of a minute.
    target_link_options(${program} PRIVATE -fuse-ld=lld)
  endif()
endfunction()
function(kl_program_with_modules_now program)
  set_property(GLOBAL PROPERTY KL_SEEN)
  set_property(GLOBAL PROPERTY KL_OBJECTS)
  set_property(GLOBAL PROPERTY KL_EXTERNAL)
  foreach(t ${ARGN})
    kl_collect_modules(${t})
  endforeach()
  get_property(objects GLOBAL PROPERTY KL_OBJECTS)
  get_property(external GLOBAL PROPERTY KL_EXTERNAL)
  target_sources(${program} PRIVATE ${objects})
  target_link_libraries(${program} PRIVATE ${external})
endfunction()
# Depth first: a library's dependencies before the library.
function(kl_collect_modules t)
  get_property(seen GLOBAL PROPERTY KL_SEEN)
  if("${t}" IN_LIST seen OR "${t}" MATCHES "^::@")  # ::@ marks links added from other folders
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY KL_SEEN "${t}")
  set(imported TRUE)
  if(TARGET ${t})
    get_target_property(imported ${t} IMPORTED)
  endif()
  if(imported)
    set_property(GLOBAL APPEND PROPERTY KL_EXTERNAL "${t}")
    return()
  endif()
  get_target_property(kind ${t} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(deps ${t} LINK_LIBRARIES)
  endif()
  if(deps)
    foreach(d ${deps})
      kl_collect_modules(${d})
    endforeach()
  endif()
  if(kind STREQUAL "SHARED_LIBRARY")
    set_property(GLOBAL APPEND PROPERTY KL_OBJECTS $<TARGET_OBJECTS:${t}>)
  elseif(NOT kind STREQUAL "INTERFACE_LIBRARY")
    set_property(GLOBAL APPEND PROPERTY KL_EXTERNAL ${t})  # a static library of ours links as it is
  endif()
endfunction()
