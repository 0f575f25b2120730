# The browser build: the same engine and game, with the web forms of each engine folder's
# web/ (platform/FOLDER/web/NAME.cpp) in place of the desktop files of the same name beside
# it, linked against SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and freetype built for the web
# into PLIMBO_WEB_DEPS (web/build-deps.sh). The output is plimbo.js, plimbo.wasm,
# plimbo.data and plimbo.worker.js (what each of the game's threads starts from); the page
# around them is web/index.html.
if(NOT PLIMBO_WEB_DEPS)
  message(FATAL_ERROR "set PLIMBO_WEB_DEPS to the folder web/build-deps.sh installed into")
endif()
set(deps ${PLIMBO_WEB_DEPS})
set(src ${CMAKE_SOURCE_DIR})

file(GLOB engine_sources CONFIGURE_DEPENDS ${src}/platform/*/*.cpp)
file(GLOB web_forms CONFIGURE_DEPENDS ${src}/platform/*/web/*.cpp)
foreach(form ${web_forms})
  get_filename_component(name ${form} NAME)
  get_filename_component(web_dir ${form} DIRECTORY)
  get_filename_component(folder ${web_dir} DIRECTORY)
  list(REMOVE_ITEM engine_sources ${folder}/${name})
endforeach()
file(GLOB game_sources CONFIGURE_DEPENDS ${src}/shell/*.cpp ${src}/stations/*.cpp ${src}/decoration/*.cpp ${src}/services/*.cpp)

add_executable(plimbo ${src}/app/main.cpp ${engine_sources} ${web_forms} ${game_sources})
target_include_directories(plimbo PRIVATE ${src})
target_include_directories(plimbo SYSTEM PRIVATE ${src}/web/compat ${deps}/include ${deps}/include/SDL2)
# The desktop build's warnings. Left out: the one that every co_await gets for the
# toolchain's standard library, which has the coroutine types only under std::experimental
# (web/compat/coroutine brings them into std).
# -pthread: the pictures are made on threads, as on the desktop (every library of
# web/build-deps.sh is built with it too).
target_compile_options(plimbo PRIVATE -Wall -Wextra -Wpedantic -Wno-deprecated-experimental-coroutine -fexceptions -sUSE_SDL=0 -pthread)

# The sounds go to the page as Ogg Vorbis, a tenth of the size of the WAV files (the game
# looks for NAME.wav, then NAME.ogg).
find_program(OGGENC oggenc REQUIRED)
file(GLOB wavs CONFIGURE_DEPENDS ${src}/assets/audio/*.wav)
set(ogg_dir ${CMAKE_BINARY_DIR}/audio)
set(oggs)
foreach(wav ${wavs})
  get_filename_component(name ${wav} NAME_WE)
  add_custom_command(OUTPUT ${ogg_dir}/${name}.ogg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ogg_dir}
    COMMAND ${OGGENC} -Q -q 4 -o ${ogg_dir}/${name}.ogg ${wav}
    DEPENDS ${wav} VERBATIM)
  list(APPEND oggs ${ogg_dir}/${name}.ogg)
endforeach()
add_custom_target(web_audio DEPENDS ${oggs})
add_dependencies(plimbo web_audio)

# The rounded font of the game's text, cut down to the letters of Western European languages
# and their punctuation (the game's texts are written in them): a third of its size.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(fonts /usr/share/fonts/truetype/comfortaa)
set(font_dir ${CMAKE_BINARY_DIR}/fonts)
set(cut_fonts)
foreach(face Bold Regular)
  add_custom_command(OUTPUT ${font_dir}/Comfortaa-${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND ${PYFTSUBSET} ${fonts}/Comfortaa-${face}.ttf
            --unicodes=U+0020-007E,U+00A0-00FF,U+0152-0153,U+2010-2027,U+2030-203A,U+20AC,U+2122
            --layout-features=* --output-file=${font_dir}/Comfortaa-${face}.ttf
    DEPENDS ${fonts}/Comfortaa-${face}.ttf VERBATIM)
  list(APPEND cut_fonts ${font_dir}/Comfortaa-${face}.ttf)
endforeach()
add_custom_target(web_fonts DEPENDS ${cut_fonts})
add_dependencies(plimbo web_fonts)

# What the page downloads besides the program: the assets (with the browser's settings and
# sounds, without the notes kept beside the art) and the font, where the game looks for it.
# A page without adverts (web/settings.json) leaves their pictures out too.
file(READ ${src}/web/settings.json web_settings)
string(JSON web_adverts ERROR_VARIABLE no_adverts_key GET "${web_settings}" adverts)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src}/web/settings.json)
set(without_adverts)
if(web_adverts STREQUAL "off")
  set(without_adverts "SHELL:--exclude-file */assets/ads/*")
endif()
set(packed
  "SHELL:--preload-file ${src}/assets@/assets"
  ${without_adverts}
  "SHELL:--exclude-file */assets/settings.json"
  "SHELL:--exclude-file */assets/audio/*.wav"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${ogg_dir}@/assets/audio"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/settings.json@/assets/settings.json"
  "SHELL:--preload-file ${font_dir}/Comfortaa-Bold.ttf@${fonts}/Comfortaa-Bold.ttf"
  "SHELL:--preload-file ${font_dir}/Comfortaa-Regular.ttf@${fonts}/Comfortaa-Regular.ttf")

# Threads: the runtime's workers are all made and loaded before the game starts, as many as
# platform/os/web/main_loop.js counts from the browser's cores (work waits for results of
# a thread in more ways than by joining it, so every thread must be able to start at once);
# the engine starts a thread only on one that is ready (platform/os/web/main_loop.cpp), and
# a thread asked for beyond them fails at once rather than waiting for a worker that cannot
# come up while the page's thread waits. Memory is shared between them and of one fixed size: a memory that grows
# makes every access from JavaScript check it, and a phone gives 128 MB at once easily
# (the game's heap stays under 64 MB; the threads' stacks and pictures made side by side
# take the rest).
target_link_options(plimbo PRIVATE
  -fexceptions -sUSE_SDL=0 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web,worker
  -pthread -sPTHREAD_POOL_SIZE=Module.plimboThreads.pool -sPTHREAD_POOL_SIZE_STRICT=2
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js "SHELL:--pre-js ${src}/platform/os/web/storage.js" "SHELL:--pre-js ${src}/platform/os/web/main_loop.js"
  "SHELL:--js-library ${src}/web/pixel_ratio.js"
  # JavaScript helpers SDL2's audio needs in the page (a self-built SDL2 does not ask for
  # them itself): autoResumeAudioContext also lets the sound start at the first touch.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${src}/web/library-funcs.json
  ${packed})
# Linked by path: a -l of these names would ask for emscripten's own downloaded ports.
target_link_libraries(plimbo PRIVATE
  ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libfreetype.a ${deps}/lib/libSDL2_image.a
  ${deps}/lib/libSDL2_mixer.a ${deps}/lib/libSDL2.a)
set_target_properties(plimbo PROPERTIES SUFFIX ".js")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/settings.json
  COMMAND ${CMAKE_COMMAND} -DBASE=${src}/assets/settings.json -DOVER=${src}/web/settings.json
          -DOUT=${CMAKE_BINARY_DIR}/settings.json -P ${src}/web/merge-settings.cmake
  DEPENDS ${src}/assets/settings.json ${src}/web/settings.json ${src}/web/merge-settings.cmake VERBATIM)
add_custom_target(web_settings DEPENDS ${CMAKE_BINARY_DIR}/settings.json)
add_dependencies(plimbo web_settings)
# A change of any asset packs the data again.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${src}/assets/*)
set_property(TARGET plimbo APPEND PROPERTY LINK_DEPENDS ${asset_files} ${oggs} ${CMAKE_BINARY_DIR}/settings.json ${src}/platform/os/web/storage.js ${src}/platform/os/web/main_loop.js ${src}/web/pixel_ratio.js ${cut_fonts})

# The folder a web host serves (web/finish-www.cmake): the four files above, the page, its
# manifest with the desktop program's icons (PLIMBO_WEB_ICONS, the native build's
# desktop-icons folder), the service worker that keeps them all, and their compressed twins.
if(NOT PLIMBO_WEB_ICONS)
  message(FATAL_ERROR "set PLIMBO_WEB_ICONS to the desktop icons folder of the native build (make web does)")
endif()
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)
set(www ${CMAKE_BINARY_DIR}/www)
file(GLOB_RECURSE desktop_icons CONFIGURE_DEPENDS ${PLIMBO_WEB_ICONS}/*)
add_custom_command(OUTPUT ${www}/.done
  COMMAND ${CMAKE_COMMAND} -DBIN=${CMAKE_BINARY_DIR} -DSRC=${src} -DICONS=${PLIMBO_WEB_ICONS} -DWWW=${www}
          -DBROTLI=${BROTLI} -DGZIP=${GZIP} -P ${src}/web/finish-www.cmake
  DEPENDS plimbo ${src}/web/finish-www.cmake ${src}/web/index.html ${src}/web/sw.js
          ${src}/web/manifest.webmanifest ${src}/assets/sprites/mascot.svg ${desktop_icons}
  VERBATIM)
add_custom_target(web_www ALL DEPENDS ${www}/.done)
