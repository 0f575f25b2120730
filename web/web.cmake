# The browser build: the same engine and game, with the web forms of each engine folder's
# web/ (platform/FOLDER/web/NAME.cpp) in place of the desktop files of the same name beside
# it, linked against SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and freetype built for the web
# into PLIMBO_WEB_DEPS (web/build-deps.sh). The output is plimbo.js, plimbo.wasm and
# plimbo.data; the page around them is web/index.html.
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
target_compile_options(plimbo PRIVATE -Wall -Wextra -Wpedantic -Wno-deprecated-experimental-coroutine -fexceptions -sUSE_SDL=0)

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

# What the page downloads besides the program: the assets (with the browser's settings and
# sounds, without the notes kept beside the art) and the rounded font of the game's text.
set(fonts /usr/share/fonts/truetype/comfortaa)
set(packed
  "SHELL:--preload-file ${src}/assets@/assets"
  "SHELL:--exclude-file */assets/settings.json"
  "SHELL:--exclude-file */assets/audio/*.wav"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${ogg_dir}@/assets/audio"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/settings.json@/assets/settings.json"
  "SHELL:--preload-file ${fonts}/Comfortaa-Bold.ttf@${fonts}/Comfortaa-Bold.ttf"
  "SHELL:--preload-file ${fonts}/Comfortaa-Regular.ttf@${fonts}/Comfortaa-Regular.ttf")
target_link_options(plimbo PRIVATE
  -fexceptions -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js "SHELL:--pre-js ${src}/platform/os/web/storage.js"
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
set_property(TARGET plimbo APPEND PROPERTY LINK_DEPENDS ${asset_files} ${oggs} ${CMAKE_BINARY_DIR}/settings.json ${src}/platform/os/web/storage.js)

# The folder a static web server serves: the page, its picture and the three files above.
set(www ${CMAKE_BINARY_DIR}/www)
add_custom_command(TARGET plimbo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${www}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_BINARY_DIR}/plimbo.js ${CMAKE_BINARY_DIR}/plimbo.wasm ${CMAKE_BINARY_DIR}/plimbo.data ${www}
  VERBATIM)
add_custom_command(OUTPUT ${www}/index.html ${www}/mascot.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${www}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src}/web/index.html ${src}/assets/sprites/mascot.svg ${www}
  DEPENDS ${src}/web/index.html ${src}/assets/sprites/mascot.svg VERBATIM)
add_custom_target(web_page ALL DEPENDS ${www}/index.html ${www}/mascot.svg)
