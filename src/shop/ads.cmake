# Advertising: the placements (their own library, so remote settings can clear the
# placement flags without linking the advertising controllers), the ad gates and the
# adapter to the platform's advertising service.
add_library(inkvale_placements STATIC PlacementEnum.cpp)
target_include_directories(inkvale_placements PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(inkvale_placements PUBLIC inkvale_options)

add_library(inkvale_ads STATIC
  AdsControl.cpp
  PartnerAdControl.cpp)
target_link_libraries(inkvale_ads
  PUBLIC inkvale_placements inkvale_ads_services inkvale_catalogue inkvale_persistence
         inkvale_analytics inkvale_ui inkvale_loop)
