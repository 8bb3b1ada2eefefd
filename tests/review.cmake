reef_test(review_records_test SOURCES review_records_test.cpp LIBS records)
