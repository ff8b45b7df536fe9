# The game's backend endpoint: server settings, the request addresses, the POST body
# encoding, the answer rules, the connectivity probe and the background music download with
# its bundle cache.
find_package(nlohmann_json 3 REQUIRED)
add_library(inkvale_backend STATIC
  BackendAddresses.cpp
  BackendAnswer.cpp
  BackgroundMusicLoader.cpp
  BundleCache.cpp
  FormEncoder.cpp
  InternetChecker.cpp
  MusicBundle.cpp
  ServerSettings.cpp)
target_include_directories(inkvale_backend PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(inkvale_backend
  PUBLIC inkvale_http inkvale_loop inkvale_platform
  PRIVATE nlohmann_json::nlohmann_json)
# AssetLoader hands its music requests to the download above.
target_link_libraries(inkvale_server PUBLIC inkvale_backend)
