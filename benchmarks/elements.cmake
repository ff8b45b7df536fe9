# The layout pass over a whole screen: cold (everything relaid) and unchanged.
add_executable(elements_benchmark ${CMAKE_CURRENT_LIST_DIR}/ElementsBenchmark.cpp)
target_link_libraries(elements_benchmark PRIVATE
  inkvale_elements benchmark::benchmark inkvale_options)
