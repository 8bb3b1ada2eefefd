/*
 * Runs a script of text commands against the live widget tree. RunLines splits each line into
 * words and Execute hands them to one command method; the first outcome that is not 0 stops the
 * run and becomes its status, while a quit ends it with 0. Setup commands need no scene, and
 * several are refused once there is one; the first scene command builds and shows it if launch has
 * not. Commands that take a REF resolve it from canvas_, and the user commands also demand a
 * control of the right class that is visible and enabled.
 */
#include "app/script_driver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <cstdio>
#include <map>

#include "app/script_input.h"
#include "app/script_ref.h"
#include "app/script_words.h"
#include "engine/back_key.h"
#include "engine/behaviour.h"
#include "engine/find.h"
#include "engine/frame_loop.h"
#include "platform/app_actions.h"
#include "platform/debug_log.h"
#include "platform/http.h"
#include "platform/pref_store.h"
#include "platform/server_settings.h"

namespace app {

namespace {

// Real milliseconds, measured by QElapsedTimer and not by the script's clock, so advance does not
// use it up. The failure text in Idle spells out "10 s" and must change along with it.
constexpr qint64 kIdleLimitMs = 10'000;

// Ticks of a local date and time of day: days since 0001-01-01 plus the seconds of the day.
core::Ticks LocalTicks(const QDate& date, const QTime& time) {
    // 0001-01-01 gives 0 days and 0001-01-02 gives 1.
    const qint64 days = date.toJulianDay() - QDate(1, 1, 1).toJulianDay();
    // The time of day counts in milliseconds: 14:05 is 50,700,000 of them. The ticks of one
    // millisecond are worked out first, by whole-number division, so a tick rate that is not a
    // multiple of 1000 would lose its remainder.
    return days * core::kTicksPerDay +
           static_cast<core::Ticks>(time.msecsSinceStartOfDay()) * (core::kTicksPerSecond / 1000);
}

// Idle waits until all three counts are zero at once, because a finished transfer may queue a task
// and a task may start a transfer.
bool Busy() {
    const auto& loop = engine::FrameLoop::Instance();
    return loop.PendingTasks() > 0 || loop.PendingLater() > 0 || platform::Http().InFlight() > 0;
}

// Appends one line for each named widget, parents before children. The depth grows only below a
// widget that got a line, so the children of an unnamed container appear at the level the
// container would have had.
void DumpTree(QWidget* widget, int depth, QStringList* lines) {
    const QString name = widget->objectName();
    // Qt's own helper widgets and unnamed ones carry no line; their named children do.
    const bool listed = !name.isEmpty() && !name.startsWith("qt_");
    if (listed) {
        const QString text = ObjectText(widget);
        lines->append(QString(depth * 2, ' ') + name + " " + KindName(widget) +
                      (text.isEmpty() ? QString() : " " + text));
    }
    // Matters for the widget the dump starts at: if hidden, it still gets its own line but none
    // for its children. Deeper calls are made for visible widgets only.
    if (!widget->isVisible()) return;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A child can be a window of its own, such as a dialog with a parent; it is left out
        // because it is not drawn inside this tree.
        if (w && !w->isWindow() && w->isVisible()) DumpTree(w, listed ? depth + 1 : depth, lines);
    }
}

}  // namespace

// Both hooks capture this and are set for the whole process, so they must be cleared before the
// driver goes, and a second driver alive at the same time would take them over.
ScriptDriver::ScriptDriver(std::shared_ptr<core::FixedClock> clock,
                           std::function<void(QWidget* canvas)> panels)
    : clock_(std::move(clock)), panels_(std::move(panels)) {
    platform::SetOpenUrlHook(
        [this](const std::string& url) { Out("open-url " + QString::fromStdString(url)); });
    platform::SetQuitHook([this] {
        // A repeated request is dropped, so "quit" is printed once however often the app asks.
        if (quit_) return;
        // Only the flag is set here. The running command goes on, and RunLines, RunFrames and Idle
        // look at the flag at their next turn.
        quit_ = true;
        Out("quit");
    });
}

// The body runs before the members are destroyed, so root_ and its widgets still exist while
// pending work is cancelled and the hooks and scene root are cleared.
ScriptDriver::~ScriptDriver() {
    engine::FrameLoop::Instance().CancelPending();
    platform::SetOpenUrlHook(nullptr);
    platform::SetQuitHook(nullptr);
    engine::SetSceneRoot(nullptr);
}

// Writes UTF-8 whatever the locale is, and flushes after each line so that output sent to a pipe
// keeps its order against the reasons on stderr.
void ScriptDriver::Out(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

int ScriptDriver::RunFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "reefledger: cannot read the script %s\n", qPrintable(path));
        return 2;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // Splitting at the line feed alone keeps index i equal to line i + 1 of the file, blank lines
    // included, which the reported numbers depend on.
    return RunLines(text.split('\n'));
}

int ScriptDriver::RunLines(const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Files with CRLF endings leave a carriage return here; kept, it would become part of the
        // last argument.
        if (line.endsWith('\r')) line.chop(1);
        const auto words = SplitScriptLine(line);
        Outcome outcome;
        // No value means an unclosed quote, while an empty list means a line without words. The
        // second leaves outcome at its default status 0, so the run goes on.
        if (!words) {
            outcome = Wrong("a double quote is not closed");
        } else if (!words->isEmpty()) {
            outcome = Execute(*words);
        }
        if (outcome.status != 0) {
            // A reason may quote text from the app that has line breaks; writing them as \n keeps
            // the report to one line.
            const QByteArray reason = ("line " + QString::number(i + 1) + ": " +
                                       QString(outcome.reason).replace('\n', "\\n") + "\n")
                                          .toUtf8();
            std::fwrite(reason.constData(), 1, reason.size(), stderr);
            core::Log(("Script stopped at " + reason.trimmed()).toStdString());
            return outcome.status;
        }
        // Tested after the status, so a command that both fails and makes the app quit still ends
        // the run with its failure.
        if (quit_) return 0;
    }
    return 0;
}

// Needs at least one word. The order of the checks matters: setup commands come before anything
// that could launch the scene, and an unknown command is refused before it too, so a misspelt word
// does not start the app.
ScriptDriver::Outcome ScriptDriver::Execute(const QStringList& words) {
    const QString command = words.first();
    const QStringList args = words.mid(1);
    // Commands that set the stage before the app starts.
    if (command == "clock") return Clock(args);
    if (command == "advance") return Advance(args);
    if (command == "device") return DeviceFact(args);
    if (command == "server") return Server(args);
    if (command == "ca-file") return CaFile(args);
    if (command == "prefs") return Prefs(args);

    using Handler = Outcome (ScriptDriver::*)(const QStringList&);
    // Holds the commands whose methods share one signature. Those with extra arguments or handled
    // inline are named in known instead; a new one of that sort needs both an entry there and a
    // branch below, or the lookup at the end would throw.
    static const std::map<QString, Handler> sceneCommands = {
        {"click", &ScriptDriver::Click},
        {"type", &ScriptDriver::Type},
        {"keys", &ScriptDriver::Keys},
        {"window", &ScriptDriver::Window},
        {"toggle", &ScriptDriver::Toggle},
        {"select", &ScriptDriver::Select},
        {"call", &ScriptDriver::Call},
        {"expect", &ScriptDriver::Expect},
        {"print", &ScriptDriver::Print},
        {"dump", &ScriptDriver::Dump},
        {"screenshot", &ScriptDriver::Screenshot},
    };
    const bool known = sceneCommands.count(command) || command == "launch" || command == "frame" ||
                       command == "idle" || command == "back" || command == "expect-shown" ||
                       command == "expect-hidden";
    if (!known) return Wrong("unknown command " + command);

    // Must come before EnsureLaunched, which would set root_ and make every launch command fail as
    // a second one.
    if (command == "launch") {
        if (!args.isEmpty()) return Wrong("launch takes no arguments");
        if (root_) return Wrong("the app is launched already");
        return Launch();
    }
    // The app may quit while it launches. The outcome is then still 0, the command itself is
    // skipped, and RunLines ends the run.
    if (Outcome launched = EnsureLaunched(); launched.status != 0 || quit_) return launched;
    if (command == "frame") {
        if (args.size() > 1) return Wrong("frame takes one number: frame [N]");
        long long count = 1;
        if (!args.isEmpty()) {
            bool ok = false;
            count = args[0].toLongLong(&ok);
            // Refuses 0, negative numbers, fractions such as 1.5 and numbers too large for a long
            // long.
            if (!ok || count < 1) return Wrong("frame: N must be a whole number above 0");
        }
        return RunFrames(count);
    }
    if (command == "idle") {
        if (!args.isEmpty()) return Wrong("idle takes no arguments");
        return Idle();
    }
    if (command == "back") {
        if (!args.isEmpty()) return Wrong("back takes no arguments");
        engine::PressBackKey();
        return Ok();
    }
    if (command == "expect-shown") return ExpectShown(args, true);
    if (command == "expect-hidden") return ExpectShown(args, false);
    return (this->*sceneCommands.at(command))(args);
}

// A set root_ is the one mark that the scene exists; the setup commands test the same pointer.
ScriptDriver::Outcome ScriptDriver::EnsureLaunched() { return root_ ? Ok() : Launch(); }

ScriptDriver::Outcome ScriptDriver::Launch() {
    Scene scene = BuildScene(panels_, PanelsMade::OnFirstUse);
    // root_ owns the window from here on, while canvas_ is a plain pointer into the scene that the
    // driver does not delete.
    root_.reset(scene.root);
    canvas_ = scene.canvas;
    // The size is set before the window is shown, so the first layout already uses it.
    root_->resize(kWindowWidth, kWindowHeight);
    // Showing the window runs the first-creation step of every panel shown at launch.
    root_->show();
    // Launching costs one frame of its own: a script that starts with "frame 3" runs four, one
    // here and three in RunFrames.
    OneFrame();
    return Ok();
}

// One step of the app: Qt's events first, then due deletions, then the frame loop, so the frame
// sees the effects of input and timers that were waiting.
void ScriptDriver::OneFrame() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents can leave deleteLater requests waiting, since Qt ties them to the level of the
    // event loop. Sending them here destroys those objects before the frame runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine::FrameLoop::Instance().RunFrame();
}

ScriptDriver::Outcome ScriptDriver::RunFrames(long long count) {
    for (long long i = 0; i < count && !quit_; ++i) OneFrame();
    return Ok();
}

// Returns without running a frame when nothing is pending. Otherwise it alternates a short pause
// and a frame, and a quit also ends the wait with status 0.
ScriptDriver::Outcome ScriptDriver::Idle() {
    QElapsedTimer waited;
    waited.start();
    while (Busy() && !quit_) {
        // Tested only between frames, so one slow frame can overrun the limit before the failure
        // is reported.
        if (waited.elapsed() > kIdleLimitMs) {
            return Failed(QString("idle: still busy after 10 s (%1 tasks, %2 transfers in flight)")
                              .arg(engine::FrameLoop::Instance().PendingTasks())
                              .arg(platform::Http().InFlight()));
        }
        // Give transfers a moment of the event loop between frames instead of spinning.
        QEventLoop pause;
        // The timer can fire only once exec runs the loop, so its quit cannot come too early and
        // leave the loop waiting.
        QTimer::singleShot(1, &pause, &QEventLoop::quit);
        pause.exec();
        OneFrame();
    }
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Clock(const QStringList& args) {
    if (args.size() != 2) return Wrong("clock takes a date and a time: clock 2026-01-31 14:05");
    const QDate date = QDate::fromString(args[0], "yyyy-MM-dd");
    QTime time = QTime::fromString(args[1], "HH:mm:ss");
    // Seconds are optional: "14:05" does not fit the first format and is read here as 14:05:00.
    if (!time.isValid()) time = QTime::fromString(args[1], "HH:mm");
    // LocalTicks counts from year 1, and QDate also accepts years before it, which would give
    // negative ticks.
    if (!date.isValid() || date.year() < 1) return Wrong("clock: not a date: " + args[0]);
    if (!time.isValid()) return Wrong("clock: not a time of day: " + args[1]);
    clock_->SetLocal(LocalTicks(date, time));
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Advance(const QStringList& args) {
    // At most 12 digits, so the number always fits a qint64 and toLongLong needs no check. Zero is
    // accepted and moves nothing.
    static const QRegularExpression pattern("^(\\d{1,12})([smhd])$");
    // With a wrong number of arguments the match stays empty, which leads to the same usage error
    // as a bad pattern.
    const auto match = args.size() == 1 ? pattern.match(args[0]) : QRegularExpressionMatch();
    if (!match.hasMatch()) return Wrong("advance takes N with a unit: advance 90s, 5m, 2h, 3d");
    const qint64 n = match.captured(1).toLongLong();
    static const std::map<QString, core::Ticks> unit = {{"s", core::kTicksPerSecond},
                                                        {"m", 60 * core::kTicksPerSecond},
                                                        {"h", 3600 * core::kTicksPerSecond},
                                                        {"d", core::kTicksPerDay}};
    core::Ticks by = 0;
    // The product is tested first, and by is filled in by that test. As by is not negative,
    // INT64_MAX - by cannot overflow, whereas adding by to the clock and looking afterwards could.
    // Both local and UTC time must have room.
    if (__builtin_mul_overflow(n, unit.at(match.captured(2)), &by) ||
        clock_->LocalNow() > INT64_MAX - by || clock_->UtcNow() > INT64_MAX - by)
        return Wrong("advance: " + args[0] + " runs past the end of the calendar");
    clock_->Advance(by);
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::DeviceFact(const QStringList& args) {
    if (args.size() != 2 || !(args[0] == "language" || args[0] == "id" || args[0] == "model"))
        return Wrong("device takes language NAME, id TEXT or model TEXT");
    if (root_) return Wrong("device facts are set before launch");
    if (args[1].isEmpty()) return Wrong("device " + args[0] + ": the value is empty");
    // Changes one fact in a copy of the current ones and stores the whole, so "device id A"
    // followed by "device model B" keeps both.
    platform::DeviceFacts facts = platform::Device();
    const std::string value = args[1].toStdString();
    if (args[0] == "language") {
        // Checks the form only: letters without spaces, digits or hyphens, so "zh-CN" is refused
        // but a made-up word passes.
        static const QRegularExpression name("^[A-Za-z]+$");
        if (!name.match(args[1]).hasMatch())
            return Wrong("device language: a language name such as English or ChineseSimplified");
        facts.language = value;
    } else if (args[0] == "id") {
        facts.uniqueId = value;
    } else {
        facts.model = value;
    }
    platform::SetDevice(std::move(facts));
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Server(const QStringList& args) {
    if (args.size() != 1 || args[0].isEmpty()) return Wrong("server takes one HOST");
    if (root_) return Wrong("the server is set before launch");
    platform::ServerSettings settings = platform::Servers();
    // Both host fields get the same name, so it does not matter which of them is read. The other
    // settings, such as a caFile given earlier, stay as they were.
    settings.hostEn = settings.hostCn = args[0].toStdString();
    platform::SetServers(settings);
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::CaFile(const QStringList& args) {
    if (args.size() != 1 || args[0].isEmpty()) return Wrong("ca-file takes one PATH");
    if (root_) return Wrong("the CA file is set before launch");
    if (!QFile::exists(args[0])) return Wrong("ca-file: no file " + args[0]);
    // The path enters the settings only after the file was accepted; a refusal leaves them
    // unchanged.
    if (!platform::SetCaFile(args[0].toStdString()))
        return Wrong("ca-file: no certificate in " + args[0]);
    platform::ServerSettings settings = platform::Servers();
    settings.caFile = args[0].toStdString();
    platform::SetServers(settings);
    return Ok();
}

// Leaves *target empty on failure, so callers may read it only after testing the status.
ScriptDriver::Outcome ScriptDriver::Resolve(const QString& command, const QString& ref,
                                            std::optional<RefTarget>* target) {
    QString error;
    *target = ResolveRef(canvas_, ref, &error);
    return *target ? Ok() : Wrong(command + ": " + error);
}

// A wrong class is an error in the script (status 2), but a hidden or disabled control is a failed
// check (status 1), as the app's state may be what is wrong. Type and Keys ask for a plain
// QWidget, which lets every widget through, and look for a text input themselves.
template <class T>
ScriptDriver::Outcome ScriptDriver::UserControl(const QString& command, const QString& ref,
                                                T** control) {
    std::optional<RefTarget> target;
    if (Outcome o = Resolve(command, ref, &target); o.status != 0) return o;
    *control = qobject_cast<T*>(target->object.data());
    // A REF to a list or a plain value also ends here, because its object is null and the cast of
    // null gives null.
    if (!*control)
        return Wrong(command + ": " + ref + " is not " + [&] {
            if (command == "click") return QString("a button");
            if (command == "type" || command == "keys") return QString("a text input");
            if (command == "toggle") return QString("a toggle");
            return QString("a drop-down");
        }());
    // Qt's isVisible also asks the ancestors, so a control in a hidden panel fails. One that is
    // merely scrolled out of view passes.
    if (!(*control)->isVisible()) return Failed(command + ": " + ref + " is not shown");
    if (!(*control)->isEnabled()) return Failed(command + ": " + ref + " is not enabled");
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Click(const QStringList& args) {
    if (args.size() != 1) return Wrong("click takes one REF");
    QAbstractButton* button = nullptr;
    if (Outcome o = UserControl("click", args[0], &button); o.status != 0) return o;
    // Fires the button's signals directly, without mouse events or a change of focus; slots
    // connected directly have run when it returns.
    button->click();
    return Ok();
}

// Replaces the whole content in one step, unlike Keys, which sends single key events to what is
// already there.
ScriptDriver::Outcome ScriptDriver::Type(const QStringList& args) {
    if (args.size() != 2) return Wrong("type takes a REF and a TEXT");
    QWidget* input = nullptr;
    if (Outcome o = UserControl("type", args[0], &input); o.status != 0) return o;
    if (auto* line = qobject_cast<QLineEdit*>(input)) {
        if (line->isReadOnly()) return Failed("type: " + args[0] + " is read-only");
        // What typing fires: the text changes as edited by the user, then editing ends.
        line->setText(args[1]);
        // setText emits textChanged but not textEdited or editingFinished, so those two are sent
        // by hand. The text is read back from the field because a maximum length may have cut it:
        // with a limit of 3, "abcdef" reports "abc".
        emit line->textEdited(line->text());
        emit line->editingFinished();
        return Ok();
    }
    if (auto* edit = qobject_cast<QTextEdit*>(input)) {
        if (edit->isReadOnly()) return Failed("type: " + args[0] + " is read-only");
        // QTextEdit has neither of those signals; setPlainText emits its textChanged by itself.
        edit->setPlainText(args[1]);
        return Ok();
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(input)) {
        if (edit->isReadOnly()) return Failed("type: " + args[0] + " is read-only");
        edit->setPlainText(args[1]);
        return Ok();
    }
    return Wrong("type: " + args[0] + " is not a text input");
}

ScriptDriver::Outcome ScriptDriver::Keys(const QStringList& args) {
    if (args.size() != 2) return Wrong("keys takes a REF and a TEXT");
    QWidget* input = nullptr;
    if (Outcome o = UserControl("keys", args[0], &input); o.status != 0) return o;
    auto* line = qobject_cast<QLineEdit*>(input);
    auto* edit = qobject_cast<QTextEdit*>(input);
    auto* plain = qobject_cast<QPlainTextEdit*>(input);
    if (!line && !edit && !plain) return Wrong("keys: " + args[0] + " is not a text input");
    if ((line && line->isReadOnly()) || (edit && edit->isReadOnly()) ||
        (plain && plain->isReadOnly()))
        return Failed("keys: " + args[0] + " is read-only");
    TapCentre(input);
    // PressKeys sends to whichever widget has the focus, so without this test the text could land
    // in another control.
    if (!input->hasFocus()) return Failed("keys: " + args[0] + " did not take the focus");
    QString reason;
    // The focus may move midway: where Tab leaves the field, "ab\tcd" puts ab here and cd in the
    // next control.
    if (!PressKeys(args[1], &reason)) return Failed("keys: " + reason);
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Window(const QStringList& args) {
    bool wideOk = false, highOk = false;
    // A wrong number of arguments leaves both flags false and so reaches the usage error without
    // touching args.
    const int width = args.size() == 2 ? args[0].toInt(&wideOk) : 0;
    const int height = args.size() == 2 ? args[1].toInt(&highOk) : 0;
    if (!wideOk || !highOk) return Wrong("window takes a width and a height: window 360 640");
    if (width < kMinWindowWidth || height < kMinWindowHeight || width > 10000 || height > 10000)
        return Wrong(QString("window: %1 x %2 is outside %3 x %4 to 10000 x 10000")
                         .arg(width)
                         .arg(height)
                         .arg(kMinWindowWidth)
                         .arg(kMinWindowHeight));
    root_->resize(width, height);
    // Waits for the layouts the new size asks for, so the next command sees the final geometry.
    SettleWindow(root_.get());
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Toggle(const QStringList& args) {
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off"))
        return Wrong("toggle takes a REF and on or off");
    QAbstractButton* toggle = nullptr;
    if (Outcome o = UserControl("toggle", args[0], &toggle); o.status != 0) return o;
    // UserControl accepts any button here, so a plain push button is sorted out only at this
    // point.
    if (!toggle->isCheckable()) return Wrong("toggle: " + args[0] + " is not a toggle");
    // A user clicks only a toggle that is not already in the wanted state.
    if (toggle->isChecked() != (args[1] == "on")) toggle->click();
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Select(const QStringList& args) {
    if (args.size() != 2) return Wrong("select takes a REF and an INDEX");
    QComboBox* drop = nullptr;
    if (Outcome o = UserControl("select", args[0], &drop); o.status != 0) return o;
    bool ok = false;
    const int index = args[1].toInt(&ok);
    // An empty drop-down refuses every index, since its count is 0.
    if (!ok || index < 0 || index >= drop->count())
        return Wrong(QString("select: %1 has options 0 to %2, not %3")
                         .arg(args[0])
                         .arg(drop->count() - 1)
                         .arg(args[1]));
    drop->setCurrentIndex(index);
    // Qt sends activated and textActivated only for a choice by the user, not for setCurrentIndex.
    // They are sent even when the index was already current, as picking the same entry again does.
    emit drop->activated(index);
    emit drop->textActivated(drop->itemText(index));
    return Ok();
}

// Unlike the user commands, this asks neither for visibility nor for an enabled control, so a
// handler can be reached on a hidden object.
ScriptDriver::Outcome ScriptDriver::Call(const QStringList& args) {
    if (args.size() != 2) return Wrong("call takes a REF and a HANDLER");
    std::optional<RefTarget> target;
    if (Outcome o = Resolve("call", args[0], &target); o.status != 0) return o;
    if (target->kind != RefTarget::Kind::Object)
        return Wrong("call: " + args[0] + " is not a component");
    bool called = false;
    if (auto* component = qobject_cast<engine::Behaviour*>(target->object.data())) {
        called = component->CallHandler(args[1]);
    } else {
        // Other objects are called through Qt's meta-object by bare method name without arguments,
        // which finds only slots and invokable methods.
        called = QMetaObject::invokeMethod(target->object.data(), args[1].toUtf8().constData());
    }
    if (!called) return Wrong("call: " + args[0] + " has no handler " + args[1]);
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Expect(const QStringList& args) {
    if (args.size() != 2) return Wrong("expect takes a REF and a TEXT");
    std::optional<RefTarget> target;
    if (Outcome o = Resolve("expect", args[0], &target); o.status != 0) return o;
    // The comparison is on exact text, so case and spaces count. A checkable button reads "on" or
    // "off", the number 0.50 reads "0.5", and a line break reads as a backslash and an n.
    const QString actual = ValueText(*target);
    if (actual != args[1])
        return Failed("expect " + args[0] + ": expected \"" + args[1] + "\", actual \"" + actual +
                      "\"");
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::ExpectShown(const QStringList& args, bool shown) {
    const QString command = shown ? "expect-shown" : "expect-hidden";
    if (args.size() != 1) return Wrong(command + " takes one REF");
    std::optional<RefTarget> target;
    if (Outcome o = Resolve(command, args[0], &target); o.status != 0) return o;
    QWidget* widget = target->Widget();
    if (!widget) return Wrong(command + ": " + args[0] + " is not a widget");
    // Looks at this moment only, without running frames; a script that expects a later change must
    // run frames or idle first.
    if (widget->isVisible() != shown)
        return Failed(command + " " + args[0] + ": it is " + (shown ? "hidden" : "shown"));
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Print(const QStringList& args) {
    if (args.size() != 1) return Wrong("print takes one REF");
    std::optional<RefTarget> target;
    if (Outcome o = Resolve("print", args[0], &target); o.status != 0) return o;
    Out(ValueText(*target));
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Dump(const QStringList& args) {
    if (args.size() > 1) return Wrong("dump takes at most one REF");
    QWidget* from = canvas_;
    if (!args.isEmpty()) {
        std::optional<RefTarget> target;
        if (Outcome o = Resolve("dump", args[0], &target); o.status != 0) return o;
        from = target->Widget();
        if (!from) return Wrong("dump: " + args[0] + " is not a widget");
    }
    QStringList lines;
    DumpTree(from, 0, &lines);
    for (const QString& line : lines) Out(line);
    return Ok();
}

// Runs without launching the app, so a script can read stored keys before launch. "(none)" marks a
// missing key, whereas a stored empty text prints an empty line.
ScriptDriver::Outcome ScriptDriver::Prefs(const QStringList& args) {
    if (args.size() != 1) return Wrong("prefs takes one KEY");
    const std::string key = args[0].toStdString();
    auto& store = platform::Prefs();
    Out(store.HasKey(key) ? QString::fromStdString(store.GetString(key)) : QString("(none)"));
    return Ok();
}

ScriptDriver::Outcome ScriptDriver::Screenshot(const QStringList& args) {
    if (args.size() != 1 || args[0].isEmpty()) return Wrong("screenshot takes one FILE.png");
    // What the last frame asked for (layouts, rows placed later) is settled first, as the
    // screen would show it a moment later.
    SettleWindow(root_.get());
    const QPixmap picture = root_->grab();
    // The format is fixed, so the file holds a PNG whatever its extension says.
    if (picture.isNull() || !picture.save(args[0], "PNG"))
        return Failed("screenshot: cannot write " + args[0]);
    return Ok();
}

}  // namespace app
