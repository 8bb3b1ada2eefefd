#pragma once
// The headless script driver: runs the real app on Qt's offscreen platform and executes a
// script, one command a line. Exit status 0 when the script ends (or the app quits), 1 when a
// check fails (an expect, a click on a control that is not shown, an idle that never
// settles), 2 when the script is wrong (an unknown command, a wrong argument, a REF that does
// not resolve). The reason goes to stderr as "line N: reason".
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/scene.h"
#include "app/script_ref.h"
#include "core/clock.h"
#include "platform/device.h"

namespace app {

class ScriptDriver {
public:
    // clock is the fixed clock installed for the run; panels, when given, replaces the app's
    // panels (tests).
    ScriptDriver(std::shared_ptr<core::FixedClock> clock,
                 std::function<void(QWidget* canvas)> panels);
    ~ScriptDriver();

    int RunFile(const QString& path);
    // Runs the lines of a script; the numbers in reasons count from 1.
    int RunLines(const QStringList& lines);

private:
    struct Outcome {
        int status = 0;  // 0 ok, 1 check failed, 2 script error
        QString reason;
    };
    static Outcome Ok() { return {}; }
    static Outcome Failed(QString reason) { return {1, std::move(reason)}; }
    static Outcome Wrong(QString reason) { return {2, std::move(reason)}; }

    Outcome Execute(const QStringList& words);
    Outcome EnsureLaunched();
    Outcome Launch();
    Outcome RunFrames(long long count);
    Outcome Idle();
    void OneFrame();

    Outcome Clock(const QStringList& args);
    Outcome Advance(const QStringList& args);
    Outcome DeviceFact(const QStringList& args);
    Outcome Server(const QStringList& args);
    Outcome CaFile(const QStringList& args);
    Outcome Click(const QStringList& args);
    Outcome Type(const QStringList& args);
    Outcome Keys(const QStringList& args);
    Outcome Window(const QStringList& args);
    Outcome Toggle(const QStringList& args);
    Outcome Select(const QStringList& args);
    Outcome Call(const QStringList& args);
    Outcome Expect(const QStringList& args);
    Outcome ExpectShown(const QStringList& args, bool shown);
    Outcome Print(const QStringList& args);
    Outcome Dump(const QStringList& args);
    Outcome Prefs(const QStringList& args);
    Outcome Screenshot(const QStringList& args);

    // What ref names; a script error that names the command when it does not resolve.
    Outcome Resolve(const QString& command, const QString& ref, std::optional<RefTarget>* target);
    // The shown, enabled control at ref of class T, for the user commands.
    template <class T>
    Outcome UserControl(const QString& command, const QString& ref, T** control);

    void Out(const QString& line);

    std::shared_ptr<core::FixedClock> clock_;
    std::function<void(QWidget* canvas)> panels_;
    std::unique_ptr<QWidget> root_;
    QWidget* canvas_ = nullptr;
    bool quit_ = false;
};

}  // namespace app
