// Every field that a component of the app's scene declares in its header is reachable by the
// script driver under its own name: a widget member (`QLabel* Text_Name = nullptr;`) resolves
// to the widget of that name, an array of controls (`std::array<QPushButton*, 2> Btn_Discord`)
// to a list of that length. The walk covers every panel, sub-panel and template row the scene
// builds, so a screen that forgets to bind a field fails here.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <memory>

#include "app/scene.h"
#include "app/script_ref.h"
#include "engine/behaviour.h"
#include "ui_base_test_scene.h"

namespace {

struct DeclaredField {
    QString name;
    int arraySize = 0;  // 0 for a single widget
};

// The public widget fields of each class declared in the headers of the app's layers.
std::map<QString, std::vector<DeclaredField>> DeclaredFields() {
    static const QRegularExpression classHead(R"re(^class (\w+)\s*(?:final\s*)?:)re",
                                              QRegularExpression::MultilineOption);
    static const QRegularExpression pointer(
        R"re(^    [\w:<>]+\s*\*\s*([A-Za-z]\w*[^_\W])\s*=\s*nullptr;)re",
        QRegularExpression::MultilineOption);
    static const QRegularExpression array(
        R"re(^    std::array<[\w:]+\s*\*\s*,\s*(\d+)>\s*([A-Za-z]\w*[^_\W])\s*\{?\}?;)re",
        QRegularExpression::MultilineOption);
    std::map<QString, std::vector<DeclaredField>> fields;
    for (const QString folder : {"shell", "screens"}) {
        QDirIterator it(QStringLiteral(REEF_SOURCE_DIR) + "/" + folder, {"*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            // Each class's public part: from its head to its first private or protected part.
            for (auto m = classHead.globalMatch(text); m.hasNext();) {
                const auto head = m.next();
                const qsizetype start = head.capturedEnd();
                qsizetype end =
                    text.indexOf(QRegularExpression(R"(\n(?:private|protected):|\n};)"), start);
                if (end < 0) end = text.size();
                const QString body = text.mid(start, end - start);
                auto& list = fields[head.captured(1)];
                for (auto f = pointer.globalMatch(body); f.hasNext();)
                    list.push_back({f.next().captured(1), 0});
                for (auto f = array.globalMatch(body); f.hasNext();) {
                    const auto match = f.next();
                    list.push_back({match.captured(2), match.captured(1).toInt()});
                }
            }
        }
    }
    return fields;
}

TEST(SceneFieldsTest, EveryDeclaredFieldOfEveryComponentResolvesToItself) {
    ShellScene fixture;
    app::Scene scene = app::BuildScene();
    std::unique_ptr<QWidget> root(scene.root);
    const auto declared = DeclaredFields();

    int checked = 0;
    QList<engine::Behaviour*> components = scene.canvas->findChildren<engine::Behaviour*>();
    ASSERT_FALSE(components.isEmpty());
    for (engine::Behaviour* component : components) {
        const QString type = QString::fromLatin1(component->metaObject()->className());
        const auto found = declared.find(type.mid(type.lastIndexOf(':') + 1));
        if (found == declared.end()) continue;
        for (const DeclaredField& field : found->second) {
            QString error;
            const auto target = app::ResolveFields(component, type, "." + field.name, &error);
            ASSERT_TRUE(target.has_value()) << type.toStdString() << "." << field.name.toStdString()
                                            << ": " << error.toStdString();
            if (field.arraySize > 0) {
                ASSERT_EQ(target->kind, app::RefTarget::Kind::List) << field.name.toStdString();
                EXPECT_EQ(target->list->size(), field.arraySize) << field.name.toStdString();
            } else {
                ASSERT_EQ(target->kind, app::RefTarget::Kind::Object) << field.name.toStdString();
                ASSERT_NE(target->object, nullptr) << field.name.toStdString();
                EXPECT_EQ(target->object->objectName(), field.name)
                    << type.toStdString() << "." << field.name.toStdString()
                    << " resolves to another object";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    root.reset();
    engine::SetSceneRoot(nullptr);
}

}  // namespace
