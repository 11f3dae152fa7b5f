# The browser build's libraries: wasm builds of Debian's sources that scripts/web-deps made under
# build-web/deps/, and Debian's header-only libraries. Each gets the target name the desktop
# build's Dependencies.cmake gives it, so backends link the same names in both builds.
set(TIDECATCH_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH
    "Where scripts/web-deps built the wasm libraries")
set(WEB_PREFIX "${TIDECATCH_WEB_DEPS}/prefix")
set(WEB_HEADERS "${TIDECATCH_WEB_DEPS}/headers")
if(NOT EXISTS "${WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${WEB_HEADERS}/nlohmann")
  message(FATAL_ERROR "No wasm libraries in ${TIDECATCH_WEB_DEPS}: run scripts/web-deps first")
endif()

function(web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()

# Header-only: spdlog and fmt compile their implementations into each user, so no wasm library
# is needed for either.
web_headers(nlohmann_json::nlohmann_json "${WEB_HEADERS}")
web_headers(fmt::fmt "${WEB_HEADERS}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
web_headers(spdlog::spdlog "${WEB_HEADERS}")
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
web_headers(PkgConfig::STB "${WEB_HEADERS}/stb")

function(web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${ARG_INCLUDES})
  foreach(lib ${ARG_LIBS})
    if(NOT EXISTS "${WEB_PREFIX}/lib/lib${lib}.a")
      message(FATAL_ERROR "${WEB_PREFIX}/lib/lib${lib}.a is missing: run scripts/web-deps")
    endif()
    target_link_libraries(${target} INTERFACE "${WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  target_link_options(${target} INTERFACE ${ARG_LINK})
endfunction()

web_library(SDL2::SDL2 INCLUDES "${WEB_PREFIX}/include/SDL2" LIBS SDL2)
web_library(SDL2_mixer::SDL2_mixer INCLUDES "${WEB_PREFIX}/include/SDL2" LIBS SDL2_mixer)
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)
web_library(Freetype::Freetype INCLUDES "${WEB_PREFIX}/include/freetype2" LIBS freetype)
web_library(PkgConfig::BULLET INCLUDES "${WEB_PREFIX}/include/bullet"
  LIBS BulletDynamics BulletCollision LinearMath)
# WebGL 2 is OpenGL ES 3.0: the GL renderer's calls map onto it one to one.
add_library(tidecatch_gl INTERFACE)
target_link_options(tidecatch_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

set(TIDECATCH_BACKENDS bullet freetype sdl sdl_audio web)
if(EXISTS "${WEB_PREFIX}/lib/libDetourCrowd.a")
  web_library(recast_navigation INCLUDES "${WEB_PREFIX}/include/recastnavigation"
    LIBS DetourCrowd Detour Recast)
  list(APPEND TIDECATCH_BACKENDS recast)
else()
  message(WARNING "No wasm Recast/Detour in ${WEB_PREFIX}: the page is built with the "
                  "no-navigation backend, so bots sail straight courses")
  list(APPEND TIDECATCH_BACKENDS no_navigation)
endif()

# Debian's Emscripten 3.1.6 ships libc++ 13: the coroutine library under std::experimental and no
# floating-point <charconv>. The compatibility headers fill both in for every target.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/backends/web/libcxx_compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game reports bad input by exceptions (the bus's checked values, JSON): WebAssembly's own
# exception handling keeps them cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
