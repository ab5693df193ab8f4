# The browser page (build-web/game/page/): index.html, varnel.js, varnel.wasm and varnel.data (the
# assets but the languages' own pictures, the font table and its coverage), lang-N.js/.data (the
# pictures of language N), fonts/ (each font a file, fetched as texts need them), the service
# worker, the manifest and its icons. The pictures come from the page's copy of the assets
# (page_pictures.py: PNGs as lossless WebP where that decodes to the same pixels). Configured by
# scripts/web/build.sh, which makes the libraries and the font table first.
set(VARNEL_WEB_FONTS "${CMAKE_SOURCE_DIR}/build-web/page-fonts" CACHE PATH "the page's fonts (subset_fonts.py)")
set(VARNEL_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "where the page is put together")
set(VARNEL_PAGE_ASSETS "${CMAKE_BINARY_DIR}/page-assets")
if(NOT EXISTS ${VARNEL_WEB_FONTS}/fonts.txt)
  message(FATAL_ERROR "${VARNEL_WEB_FONTS}/fonts.txt is missing: run scripts/web/build.sh")
endif()

# The backend: platform/web, and the native text engine over the page's font table.
varnel_sources(PLATFORM_WEB_SRC platform/web)
add_library(vn_platform_web STATIC ${PLATFORM_WEB_SRC} ${CMAKE_SOURCE_DIR}/platform/text/TtfTextEngine.cpp
                                   ${CMAKE_SOURCE_DIR}/platform/text/FontTable.cpp
                                   ${CMAKE_SOURCE_DIR}/platform/text/LateFonts.cpp)
target_link_libraries(vn_platform_web PUBLIC vn_engine varnel_web_text)
set(HOST_PLATFORMS vn_platform_web) # the host (CMakeLists.txt) runs on it

add_executable(varnel host/web/WebMain.cpp)
target_link_libraries(varnel PRIVATE vn_host)
set(web_js ${CMAKE_SOURCE_DIR}/platform/web/varnel_web.js)
target_link_options(varnel PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=[FS]
  -lidbfs.js
  --js-library=${web_js}
  # The languages' own pictures come in a package each (page_files.py), the player's language's
  # loaded with the page; English's (lang-0) for English and a language without one of them.
  "--exclude-file=*/language/*_0.*"
  "--exclude-file=*/language/*_[1-9].*"
  "--exclude-file=*/language/*_1[0-9].*"
  --preload-file=${VARNEL_PAGE_ASSETS}@/assets
  --preload-file=${VARNEL_WEB_FONTS}/fonts.txt@/fonts/fonts.txt
  --preload-file=${VARNEL_WEB_FONTS}/coverage.txt@/fonts/coverage.txt)
set_target_properties(varnel PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VARNEL_PAGE_DIR}
                                        LINK_DEPENDS "${web_js};${VARNEL_WEB_FONTS}/fonts.txt")
# The data package is made at link time: a changed asset relinks the page.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET varnel APPEND PROPERTY LINK_DEPENDS ${web_assets})
# The page's copy of the assets, brought up to date before each link (quick when nothing changed).
add_custom_target(varnel_page_assets
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web/page_pictures.py ${CMAKE_SOURCE_DIR}/assets ${VARNEL_PAGE_ASSETS}
  VERBATIM)
add_dependencies(varnel varnel_page_assets)
# The page's own files, stamped with the build: index.html, the service worker, the manifest and
# its icons.
add_custom_command(TARGET varnel POST_BUILD
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web/page_files.py ${CMAKE_SOURCE_DIR} ${VARNEL_PAGE_DIR}
          ${VARNEL_WEB_FONTS} ${VARNEL_PAGE_ASSETS}
  VERBATIM)
set_property(TARGET varnel APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/host/web/index.html;${CMAKE_SOURCE_DIR}/host/web/sw.js;${CMAKE_SOURCE_DIR}/scripts/web/page_files.py;${VARNEL_WEB_FONTS}/coverage.txt")

# The browser tests' HTTP probe (tests/web/http): the fetch transport under the HTTP client.
add_executable(http_probe ${CMAKE_SOURCE_DIR}/tests/web/http/http_probe.cpp)
target_link_libraries(http_probe PRIVATE vn_platform_web)
target_link_options(http_probe PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 --js-library=${web_js} -lidbfs.js)
set_target_properties(http_probe PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-page
                                            LINK_DEPENDS "${web_js}")
configure_file(${CMAKE_SOURCE_DIR}/tests/web/http/http_probe.html ${CMAKE_BINARY_DIR}/tests-page/http_probe.html
               COPYONLY)
