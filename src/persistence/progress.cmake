# Quest progress records: the fork point (saved progress, bookmarks, the last fork) and the
# save root's quest progress member.
add_library(inkvale_progress STATIC
  ${CMAKE_CURRENT_LIST_DIR}/QuestForkPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestProgress.cpp)
target_link_libraries(inkvale_progress PUBLIC inkvale_quest_engine)
