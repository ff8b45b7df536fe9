# Page-mode layout of a long story step with the real fonts.
add_executable(text_layout_benchmark ${CMAKE_CURRENT_LIST_DIR}/TextLayoutBenchmark.cpp)
target_link_libraries(text_layout_benchmark PRIVATE
  inkvale_text inkvale_sdl benchmark::benchmark inkvale_options)
target_compile_definitions(text_layout_benchmark PRIVATE
  INKVALE_LONG_STEP_TEXT="${CMAKE_SOURCE_DIR}/tests/platform_sdl/fixtures/long_step_ru.txt")
