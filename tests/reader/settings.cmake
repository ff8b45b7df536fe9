# The reader's settings and items panel on a small fixture reader screen
# (fixtures/content), headless on virtual time through the harness.
inkvale_add_test(reader_settings_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BackButtonClickedInQuestAttacherTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestItemControlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestStyleSettingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestTextSizeSettingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReaderSettingsTest.cpp
  LIBS inkvale_reader_settings inkvale_harness)
target_compile_definitions(reader_settings_tests PRIVATE
  INKVALE_READER_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")

# The same controls on the shipped reader scene with the real reader.
if(TARGET inkvale_reader)
  inkvale_add_test(reader_settings_shipped_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShippedReaderSettingsTest.cpp
    LIBS inkvale_reader inkvale_harness)
endif()
