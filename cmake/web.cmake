# The web build (emcmake cmake -DKIVARO_WEB_LIBS=PREFIX, through `make web`): the same engine/,
# framework/, game/ and app/ sources, for WebAssembly, linked against the libraries that
# scripts/web/build-libs compiled from Debian's source packages. Output: kivaro.js,
# kivaro.wasm and kivaro.data (the assets, pictures rasterised and fonts cut down at build time).
set(KIVARO_WEB_LIBS "" CACHE PATH "prefix of the libraries built for WebAssembly")
set(KIVARO_WEB_ASSETS "" CACHE PATH "the asset folder to pack (tools/web/pack_assets.py)")
if(NOT KIVARO_WEB_LIBS OR NOT KIVARO_WEB_ASSETS)
  message(FATAL_ERROR "the web build is made by `make web`")
endif()

# Header-only libraries from the machine's Debian packages, reached through links of their own
# so the rest of /usr/include (the machine's C library) stays out of the way.
set(KIVARO_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
foreach(dir nlohmann glm stb)
  file(MAKE_DIRECTORY ${KIVARO_WEB_HEADERS})
  if(NOT EXISTS ${KIVARO_WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${KIVARO_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -fwasm-exceptions
  -include ${CMAKE_SOURCE_DIR}/engine/platform/web_libcxx_compat.h)
add_link_options(-fwasm-exceptions)
include_directories(SYSTEM ${KIVARO_WEB_HEADERS} ${KIVARO_WEB_LIBS}/include ${KIVARO_WEB_LIBS}/include/SDL2
  ${KIVARO_WEB_LIBS}/include/bullet ${KIVARO_WEB_LIBS}/include/freetype2)

# The desktop's own pieces: librsvg and cairo (pictures, PNG files), fontconfig, EGL.
set(KIVARO_DESKTOP_ONLY engine/render/svg_raster.cpp engine/render/png_writer.cpp
  engine/assets/font_match.cpp engine/assets/picture_size.cpp engine/platform/offscreen_platform.cpp)

set(KIVARO_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
function(kivaro_web_layer name)
  file(MAKE_DIRECTORY ${KIVARO_LAYER_ROOT}/${name})
  if(NOT EXISTS ${KIVARO_LAYER_ROOT}/${name}/${name})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${name} ${KIVARO_LAYER_ROOT}/${name}/${name} SYMBOLIC)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/app/main\\.cpp$")
  foreach(f ${KIVARO_DESKTOP_ONLY})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${f})
  endforeach()
  add_library(kivaro_${name} STATIC ${srcs})
  target_include_directories(kivaro_${name} PUBLIC ${KIVARO_LAYER_ROOT}/${name})
  # The headers most sources read, parsed once per layer (a quarter less compile time).
  target_precompile_headers(kivaro_${name} PRIVATE <nlohmann/json.hpp> <string> <vector> <map> <unordered_map>
    <functional> <memory> <optional> <algorithm>)
endfunction()

kivaro_web_layer(engine)
target_compile_definitions(kivaro_engine PUBLIC KIVARO_ASSET_DIR="/assets")
kivaro_web_layer(framework)
target_link_libraries(kivaro_framework PUBLIC kivaro_engine)
kivaro_web_layer(game)
target_link_libraries(kivaro_game PUBLIC kivaro_framework)
kivaro_web_layer(app)
# Linked whole, as on the desktop (the self-registering enemy behaviours); Emscripten's platform
# file names no such feature, its linker takes the usual flags.
if(NOT CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED)
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endif()
target_link_libraries(kivaro_app PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,kivaro_game>")

add_executable(kivaro ${CMAKE_SOURCE_DIR}/app/main.cpp)
set(KIVARO_WEB_EXPORTS _main _kivaro_storage_copied)
if(EXISTS ${CMAKE_SOURCE_DIR}/app/web_hook.cpp)
  list(APPEND KIVARO_WEB_EXPORTS _kivaro_command)
endif()
# The page's check of the options in its address, before main (app/web_hook.h).
if(EXISTS ${CMAKE_SOURCE_DIR}/app/web_hook.cpp)
  list(APPEND KIVARO_WEB_EXPORTS _kivaro_check_options)
endif()
string(REPLACE ";" "," KIVARO_WEB_EXPORTS "${KIVARO_WEB_EXPORTS}")
set(L ${KIVARO_WEB_LIBS}/lib)
target_link_libraries(kivaro PRIVATE kivaro_app ${L}/libSDL2_mixer.a ${L}/libSDL2.a ${L}/libBulletDynamics.a
  ${L}/libBulletCollision.a ${L}/libLinearMath.a ${L}/libfreetype.a)
target_link_options(kivaro PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=1GB -lidbfs.js
  -sEXPORTED_FUNCTIONS=${KIVARO_WEB_EXPORTS}
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,FS,ENV,callMain
  --js-library ${CMAKE_SOURCE_DIR}/engine/platform/web_library.js
  --pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web_pre.js
  --preload-file ${KIVARO_WEB_ASSETS}@/assets)
set_target_properties(kivaro PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/engine/platform/web_pre.js;${CMAKE_SOURCE_DIR}/engine/platform/web_library.js;${KIVARO_WEB_ASSETS}/.stamp")
