# The game's own analytics client: the event names, the queue and its file, the sending
# passes to the backend, the user id request, the game session report and the logger's
# error reports bound to it.
find_package(nlohmann_json 3 REQUIRED)
add_library(inkvale_analytics STATIC
  AnalyticData.cpp
  AnalyticsBinding.cpp
  AnalyticsClient.cpp
  AnalyticsEndpoints.cpp
  AnalyticsErrorReports.cpp
  EventEnum.cpp
  EventParameters.cpp
  GameSession.cpp
  Guid.cpp
  ServerEventRequest.cpp)
target_include_directories(inkvale_analytics PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(inkvale_analytics
  PUBLIC inkvale_backend inkvale_http inkvale_persistence inkvale_ui inkvale_loop
  PRIVATE nlohmann_json::nlohmann_json)
