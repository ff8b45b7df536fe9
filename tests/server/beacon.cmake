# The platform analytics events: builders, the essence rule and the item event sender.
inkvale_add_test(beacon_tests
  SOURCES BeaconEventControlTest.cpp ItemEventSenderTest.cpp
  LIBS inkvale_beacon)
