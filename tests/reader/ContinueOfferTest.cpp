// The failing ending's offer to continue from the last fork point.
