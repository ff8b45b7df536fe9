# The analytics client: event records and their wire and file forms, the client against the
# fake HTTP client, the game session and the logger's reports, and a headless run of the
# engine with the real HTTP client whose events reach a loopback backend, wait out a restart
# while it is down and arrive when it is back.
find_package(nlohmann_json 3 REQUIRED)
inkvale_add_test(analytics_tests
  SOURCES
    AnalyticsRecordTest.cpp
    AnalyticsClientTest.cpp
    AnalyticsSessionTest.cpp
    AnalyticsHeadlessTest.cpp
  LIBS inkvale_analytics inkvale_harness inkvale_test_http_server nlohmann_json::nlohmann_json)
