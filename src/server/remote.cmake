# Remote settings: the running advertising settings copied from the platform's
# remote-configuration service, and the per-campaign placement flags they reset.
add_library(inkvale_remote_settings STATIC RemoteSettingsLoader.cpp)
target_include_directories(inkvale_remote_settings PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(inkvale_remote_settings
  PUBLIC inkvale_remoteconfig inkvale_placements inkvale_catalogue inkvale_persistence inkvale_ui)
