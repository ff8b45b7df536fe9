# The reader's settings and items panel: the items panel, the colour styles, the text size
# the back-to-menu button and the answers' scroll handle, with the registration of their behaviours.
add_library(inkvale_reader_settings STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BackButtonClickedInQuestAttacher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestItemControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestReaderControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestStyleSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestTextSizeSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReaderSettingsBehaviours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReaderStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollHandle.cpp)
target_include_directories(inkvale_reader_settings PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(inkvale_reader_settings PUBLIC inkvale_ui inkvale_persistence
  inkvale_quest_handover inkvale_input inkvale_elements inkvale_scenes inkvale_options)
