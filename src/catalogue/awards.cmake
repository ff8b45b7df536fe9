# Awards: every free gift of essence, credited through the balances and shown as a popup
# over the open scene. Its own library, as it needs the dialogs and the scenes on top of
# the balances.
add_library(inkvale_awards STATIC
  AwardControl.cpp)
target_link_libraries(inkvale_awards
  PUBLIC inkvale_game_control inkvale_persistence inkvale_ui inkvale_scenes inkvale_input)
