# The page: build-web/tidecatch.html with its .js, .wasm and .data (the content folder and the
# font, packed). Included from src/app in the browser build.
add_executable(tidecatch ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp)
target_link_libraries(tidecatch PRIVATE tidecatch_app)
set_target_properties(tidecatch PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(TIDECATCH_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
    "The font file the page packs (Debian's fonts-dejavu-core)")
if(NOT EXISTS "${TIDECATCH_WEB_FONT}")
  message(FATAL_ERROR "${TIDECATCH_WEB_FONT} is missing: install fonts-dejavu-core")
endif()
file(GLOB_RECURSE WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
target_link_options(tidecatch PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${TIDECATCH_WEB_FONT}@/fonts/DejaVuSans.ttf"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  # Debian has no htmlmin for Emscripten to shrink the page with; the shell is small anyway.
  -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_tidecatch_state,_tidecatch_frames,_tidecatch_physics_time]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall]"
  # SDL2's Web Audio code calls these library functions of Emscripten's; its port would add them.
  # Their names start with "$", so they come from a file, out of the shell's reach.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/backends/web/library_funcs.json")
set_property(TARGET tidecatch APPEND PROPERTY LINK_DEPENDS ${WEB_CONTENT} ${TIDECATCH_WEB_FONT})
