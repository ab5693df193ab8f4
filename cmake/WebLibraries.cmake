# The libraries of the browser build, compiled from Debian's sources by scripts/web/build_libs.sh
# into VARNEL_WEB_LIBS, as the targets the native build gets from pkg-config.
set(VARNEL_WEB_LIBS "${CMAKE_SOURCE_DIR}/build-web/libs" CACHE PATH "scripts/web/build_libs.sh's output")

# An imported target of static libraries under VARNEL_WEB_LIBS/<folder>/lib.
function(varnel_web_import target)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS" ${ARGN})
  set(includes)
  foreach(dir ${W_INCLUDES})
    list(APPEND includes ${VARNEL_WEB_LIBS}/${dir})
  endforeach()
  set(libs)
  foreach(lib ${W_LIBS})
    if(NOT EXISTS ${VARNEL_WEB_LIBS}/${lib})
      message(FATAL_ERROR "${VARNEL_WEB_LIBS}/${lib} is missing: run scripts/web/build_libs.sh")
    endif()
    list(APPEND libs ${VARNEL_WEB_LIBS}/${lib})
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

varnel_web_import(PkgConfig::PUGIXML INCLUDES pugixml/include LIBS pugixml/lib/libpugixml.a)
varnel_web_import(PkgConfig::JSONCPP INCLUDES jsoncpp/include LIBS jsoncpp/lib/libjsoncpp.a)
# The text stack of the native backends: SDL2_ttf with HarfBuzz and FreeType, on SDL2's surfaces.
varnel_web_import(varnel_web_text
  INCLUDES sdl2_ttf/include sdl2/include sdl2/include/SDL2 freetype/include/freetype2
  LIBS sdl2_ttf/lib/libSDL2_ttf.a harfbuzz/lib/libharfbuzz.a freetype/lib/libfreetype.a sdl2/lib/libSDL2.a)
