# libFuzzer programs: one per tests/fuzz/<name>_fuzz.cpp, linked with `engine`. Configure a
# separate build folder with clang++ and -DKL_FUZZ=ON (scripts/fuzz.sh does).
option(KL_FUZZ "Build the libFuzzer programs (needs clang++)" OFF)
if(KL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KL_FUZZ needs clang++: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(kl_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

  # The engine is defined before this file runs, so instrument its libraries one by one:
  # coverage for the fuzzer, and the sanitizers, in everything the programs call.
  get_property(kl_fuzz_libs GLOBAL PROPERTY KL_ENGINE_SERVICES)
  foreach(lib engine_core ${kl_fuzz_libs})
    get_target_property(kind ${lib} TYPE)
    if(NOT kind STREQUAL "INTERFACE_LIBRARY")
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${kl_fuzz_sanitizers})
    endif()
  endforeach()

  if(TARGET kl_pch)
    target_compile_options(kl_pch PRIVATE -fsanitize=fuzzer-no-link ${kl_fuzz_sanitizers})  # as the libraries
  endif()

  add_custom_target(fuzz_all)
  file(GLOB kl_fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  foreach(src ${kl_fuzz_sources})
    get_filename_component(prog ${src} NAME_WE)
    add_executable(${prog} ${src})
    target_compile_options(${prog} PRIVATE -fsanitize=fuzzer ${kl_fuzz_sanitizers})
    target_link_options(${prog} PRIVATE -fsanitize=fuzzer ${kl_fuzz_sanitizers})
    # A program links only the service it drives (tests/fuzz/<service-ish name>_fuzz.cpp), so the
    # fuzz build stays small.
    string(REGEX REPLACE "_fuzz$" "" stem ${prog})
    if(stem STREQUAL "content")
      set(fuzz_lib engine_core)
    elseif(TARGET engine_${stem})
      set(fuzz_lib engine_${stem})
    elseif(stem STREQUAL "wire_json")
      set(fuzz_lib engine_json)
    else()
      set(fuzz_lib engine)
    endif()
    target_link_libraries(${prog} PRIVATE ${fuzz_lib} kl_warnings)
    set_target_properties(${prog} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
    add_dependencies(fuzz_all ${prog})
  endforeach()
endif()
