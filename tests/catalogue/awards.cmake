# Awards on the headless engine with the shipped award popup and dialog box.
inkvale_add_test(awards_tests
  SOURCES AwardControlTest.cpp
  LIBS inkvale_awards inkvale_harness)
