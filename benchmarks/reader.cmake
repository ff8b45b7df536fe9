# One full frame of the shipped reader over the main scene, software, 1080 x 1920: the opaque
# quads copied, and every quad blended as before. It uses the test harness for the screen.
if(TARGET inkvale_harness)
  add_executable(reader_render_benchmark ${CMAKE_CURRENT_LIST_DIR}/ReaderRenderBenchmark.cpp)
  target_include_directories(reader_render_benchmark PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(reader_render_benchmark PRIVATE
    inkvale_reader inkvale_harness inkvale_sdl inkvale_ui benchmark::benchmark inkvale_options)
  target_compile_definitions(reader_render_benchmark PRIVATE
    INKVALE_CONTENT_DIR="${INKVALE_CONTENT_DIR}")
endif()
