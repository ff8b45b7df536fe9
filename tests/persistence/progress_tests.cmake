# Quest progress records (records helper); included from this folder's CMakeLists.txt.
inkvale_add_test(progress_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/QuestForkPointTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestProgressTest.cpp
  LIBS inkvale_progress)
