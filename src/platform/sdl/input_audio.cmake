# SDL events to the engine's input model, and sound through SDL_mixer.

# Where the canvas sits in the window: pure arithmetic, shared by input and drawing.
add_library(inkvale_canvas_viewport STATIC CanvasViewport.cpp)
target_include_directories(inkvale_canvas_viewport PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(inkvale_canvas_viewport PUBLIC inkvale_elements inkvale_options)

find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)

add_library(inkvale_sdl_input_audio STATIC
  SdlEventTranslator.cpp
  SdlAudioPlayer.cpp)
target_include_directories(inkvale_sdl_input_audio PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(inkvale_sdl_input_audio
  PUBLIC inkvale_canvas_viewport inkvale_input inkvale_audio inkvale_platform inkvale_options
         SDL2::SDL2
  PRIVATE SDL2_mixer::SDL2_mixer)
