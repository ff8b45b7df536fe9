# The frame loop and waiting routines.
add_executable(loop_benchmark ${CMAKE_CURRENT_LIST_DIR}/LoopBenchmark.cpp)
target_link_libraries(loop_benchmark PRIVATE inkvale_loop benchmark::benchmark inkvale_options)
