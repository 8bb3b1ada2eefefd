# Reminders: the due rules, Done with its undo, the notices on a private bus, and the `remind`
# command on a store the app holds.
reef_test(due_rules_test SOURCES due_rules_test.cpp LIBS reminders)
reef_test(reminders_test SOURCES reminders_test.cpp notification_recorder.h
  LIBS reminders Qt6::DBus Qt6::Widgets)
