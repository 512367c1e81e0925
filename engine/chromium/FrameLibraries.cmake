# What the frame decoder is built on, for the engine and for every program
# that builds the decoder on its own: PkgConfig::SPNG and web_libyuv.
if(TARGET web_libyuv)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET GLOBAL spng)
# Debian's libyuv comes without a pkg-config file.
find_path(LIBYUV_INCLUDE_DIR libyuv/convert_argb.h REQUIRED)
find_library(LIBYUV_LIBRARY yuv REQUIRED)
add_library(web_libyuv INTERFACE)
target_include_directories(web_libyuv INTERFACE ${LIBYUV_INCLUDE_DIR})
target_link_libraries(web_libyuv INTERFACE ${LIBYUV_LIBRARY})
