#pragma once
// What the store must tell the user about their data (a preference store kept aside because it
// could not be read, a save that did not reach the disk), shown in the message dialog with OK
// alone as soon as the dialog is free, each once per run.
namespace shell {

// Shows the store's next notice when there is one and the dialog is not showing another text.
// Runs every frame.
void ShowStoreNotice();

}  // namespace shell
