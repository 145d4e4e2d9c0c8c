# The game as a web page: tessel.js, tessel.wasm, tessel.worker.js and tessel.data (the assets
# and the font, preloaded into the page's file system) beside index.html, in build/web/site.
#   tessel_web_page(<game target>)
# The CJK font is cut down to the characters the game's sources and assets show
# (scripts/web-font-subset.py, on Debian's python3 with fonttools), which keeps the download small.
function(tessel_web_page target)
  set(site ${PROJECT_BINARY_DIR}/site)
  set(font ${PROJECT_BINARY_DIR}/font/tessel-ui.ttf)
  set(text_sources "")
  foreach(folder app engine host match matchinput presentation tesselinput ui assets)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h
         ${PROJECT_SOURCE_DIR}/${folder}/*.json)
    list(APPEND text_sources ${found})
  endforeach()
  add_custom_command(OUTPUT ${font}
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/web-font-subset.py /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
            ${font} ${text_sources}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web-font-subset.py ${text_sources}
    COMMENT "Cutting the CJK font down to the game's characters")
  add_custom_target(${target}_font DEPENDS ${font})
  add_dependencies(${target} ${target}_font)

  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1 -lopenal
    # Workers for the computer player and its search (a thread per core), started with the page:
    # a thread started later waits for the main thread's event loop.
    -sPTHREAD_POOL_SIZE=navigator.hardwareConcurrency+2 -sENVIRONMENT=web,worker
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${PROJECT_SOURCE_DIR}/assets"
    "SHELL:--preload-file ${font}@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
    -sEXPORTED_RUNTIME_METHODS=callMain)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${font})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${site}/index.html)
endfunction()
