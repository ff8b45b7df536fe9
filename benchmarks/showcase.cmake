# One full frame of the showcase scene with the software renderer at 1080 x 1920.
add_executable(showcase_render_benchmark ${CMAKE_CURRENT_LIST_DIR}/ShowcaseRenderBenchmark.cpp)
target_link_libraries(showcase_render_benchmark PRIVATE
  inkvale_sdl inkvale_showcase benchmark::benchmark inkvale_options)
target_compile_definitions(showcase_render_benchmark PRIVATE
  INKVALE_CONTENT_DIR="${INKVALE_CONTENT_DIR}")
