# The platform analytics events: the first service's event builders and the second
# service's item and level sender. Kept apart from inkvale_server so that the balances in
# src/catalogue can report through it without depending on the backend clients.
add_library(inkvale_beacon STATIC
  BeaconEventAction.cpp
  BeaconEventControl.cpp
  ItemEventSender.cpp)
target_include_directories(inkvale_beacon PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(inkvale_beacon PUBLIC inkvale_analytics_services inkvale_ui)
