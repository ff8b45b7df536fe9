# Remote settings: the loader against the fake and the local file service.
inkvale_add_test(remote_settings_tests
  SOURCES RemoteSettingsLoaderTest.cpp
  LIBS inkvale_remote_settings)
