# Reminders: the due rules, Done with its undo, the notices on a private bus, and the `remind`
# command on a store the app holds.
reef_test(due_rules_test SOURCES due_rules_test.cpp LIBS reminders)
reef_test(reminders_test SOURCES reminders_test.cpp notification_recorder.h
  LIBS reminders Qt6::DBus Qt6::Widgets)
if(TARGET reefledger)
  reef_test(remind_command_test SOURCES remind_command_test.cpp LIBS platform records Qt6::Core)
  add_dependencies(remind_command_test reefledger)
  target_compile_definitions(remind_command_test PRIVATE REEF_APP_BIN="$<TARGET_FILE:reefledger>")
endif()
reef_test(reminder_watch_test SOURCES reminder_watch_test.cpp notification_recorder.h screen_test.h
  LIBS reminders screens_dashboard assets Qt6::DBus)
