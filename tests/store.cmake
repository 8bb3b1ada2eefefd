reef_test(data_center_test SOURCES data_center_test.cpp LIBS store)
reef_test(data_center_persistence_test SOURCES data_center_persistence_test.cpp LIBS store)
reef_test(backup_blob_test SOURCES backup_blob_test.cpp LIBS store)
