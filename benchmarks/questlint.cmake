# questlint over generated chapters of 1k, 10k and 100k steps, fitted to O(N).
add_executable(questlint_benchmark
  ${CMAKE_CURRENT_LIST_DIR}/QuestlintBenchmark.cpp ${CMAKE_CURRENT_LIST_DIR}/QuestFileGenerator.cpp)
target_link_libraries(questlint_benchmark PRIVATE
  inkvale_questlint benchmark::benchmark inkvale_options)
