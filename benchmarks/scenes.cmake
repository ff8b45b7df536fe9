# Template instantiation: read every time against built from the kept reading.
add_executable(scenes_benchmark ${CMAKE_CURRENT_LIST_DIR}/ScenesBenchmark.cpp)
target_link_libraries(scenes_benchmark PRIVATE
  inkvale_scenes benchmark::benchmark inkvale_options)
target_compile_definitions(scenes_benchmark PRIVATE
  INKVALE_CONTENT_DIR="${INKVALE_CONTENT_DIR}")
