#pragma once
// One app per data folder. The copy that holds the folder's lock listens for the others; a
// copy started on the same folder asks it to bring its window to the front, tells the user and
// exits without touching the store.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLocalServer;

namespace app {

// The text that tells the user that the app is already open on folder, in the device's
// language.
QString OpenElsewhereText(const QString& folder);

// Asks the copy that holds folder to raise its window; false when none answers.
bool AskToRaise(const QString& folder);

// Listens, while it lives, for copies started on folder and raises window for each.
class RaiseListener : public QObject {
public:
    RaiseListener(const QString& folder, QWidget* window);

private:
    QLocalServer* server_;
    QPointer<QWidget> window_;
};

}  // namespace app
