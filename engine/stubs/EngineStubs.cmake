# web_engine_stubs(<suffix> <dir>): the three companion libraries, under the
# target's file names, in engine directory <dir>.
function(web_engine_stubs suffix dir)
  foreach(stub ffmpegsumo GLESv2 EGL)
    set(target stub_${stub}_${suffix})
    add_library(${target} SHARED ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CompanionStub.cc)
    target_compile_definitions(${target} PRIVATE WEB_STUB_NAME="${stub}")
    if(stub STREQUAL "ffmpegsumo" AND WIN32)
      set(name ffmpegsumo)
    else()
      set(name lib${stub})
    endif()
    set_target_properties(${target} PROPERTIES
      PREFIX "" OUTPUT_NAME ${name}
      LIBRARY_OUTPUT_DIRECTORY ${dir}
      RUNTIME_OUTPUT_DIRECTORY ${dir})
  endforeach()
endfunction()
