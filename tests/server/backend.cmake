# The backend endpoint: settings, addresses, the body encoding, the answer rules over
# loopback, the connectivity probe and the music download.
inkvale_add_test(backend_tests
  SOURCES
    BackendAddressesTest.cpp
    BackendAnswerTest.cpp
    FormEncoderTest.cpp
    InternetCheckerTest.cpp
    ServerSettingsTest.cpp
  LIBS inkvale_backend inkvale_test_http_server)

inkvale_add_test(music_download_tests
  SOURCES
    BundleCacheTest.cpp
    MusicBundleTest.cpp
    MusicDownloadTest.cpp
  LIBS inkvale_server inkvale_test_http_server)
