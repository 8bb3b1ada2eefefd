// Every field that a component of the app's scene declares in its header is reachable by the
// script driver under its own name: a widget member (`QLabel* Text_Name = nullptr;`) resolves
// to the widget of that name, an array of controls (`std::array<QPushButton*, 2> Btn_Discord`)
// to a list of that length. The walk covers every panel, sub-panel and template row the scene
// builds, so a screen that forgets to bind a field fails here. Every name a component binds
// (a field, a sub-panel, an alias, a list, a plain value) resolves through the driver to what
// it was bound to, and every value, sub-panel and alias binding written in the sources is
// bound by a component of its class.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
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

// The texts of the files of the app's shell and screens whose names match filter.
std::vector<QString> SourceTexts(const QString& filter) {
    std::vector<QString> texts;
    for (const QString folder : {"shell", "screens"}) {
        QDirIterator it(QStringLiteral(REEF_SOURCE_DIR) + "/" + folder, {filter}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) texts.push_back(QString::fromUtf8(file.readAll()));
        }
    }
    return texts;
}

// The public widget fields of each class declared in the headers of the app's layers. A pointer
// to a plain class of ours (an interface such as the panels a row works with) is no widget.
std::map<QString, std::vector<DeclaredField>> DeclaredFields() {
    static const QRegularExpression classHead(R"re(^class (\w+)\s*(?:final\s*)?:)re",
                                              QRegularExpression::MultilineOption);
    static const QRegularExpression pointer(
        R"re(^    ([\w:<>]+)\s*\*\s*([A-Za-z]\w*[^_\W])\s*=\s*nullptr;)re",
        QRegularExpression::MultilineOption);
    static const QRegularExpression array(
        R"re(^    std::array<[\w:]+\s*\*\s*,\s*(\d+)>\s*([A-Za-z]\w*[^_\W])\s*\{?\}?;)re",
        QRegularExpression::MultilineOption);
    static const QRegularExpression anyClass(
        R"re(^class (\w+)[^;]*?\{(.*?)\n\};)re",
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    const std::vector<QString> texts = SourceTexts("*.h");
    QSet<QString> plainClasses;
    for (const QString& text : texts) {
        for (auto m = anyClass.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            if (!match.captured(2).contains("Q_OBJECT")) plainClasses.insert(match.captured(1));
        }
    }
    std::map<QString, std::vector<DeclaredField>> fields;
    for (const QString& text : texts) {
        // Each class's public part: from its head to its first private or protected part.
        for (auto m = classHead.globalMatch(text); m.hasNext();) {
            const auto head = m.next();
            const qsizetype start = head.capturedEnd();
            qsizetype end =
                text.indexOf(QRegularExpression(R"(\n(?:private|protected):|\n};)"), start);
            if (end < 0) end = text.size();
            const QString body = text.mid(start, end - start);
            auto& list = fields[head.captured(1)];
            for (auto f = pointer.globalMatch(body); f.hasNext();) {
                const auto match = f.next();
                if (plainClasses.contains(match.captured(1).section("::", -1))) continue;
                list.push_back({match.captured(2), 0});
            }
            for (auto f = array.globalMatch(body); f.hasNext();) {
                const auto match = f.next();
                list.push_back({match.captured(2), match.captured(1).toInt()});
            }
        }
    }
    return fields;
}

// The names that REEF_VALUE, REEF_PANEL and REEF_ALIAS bind, by the class whose member function
// binds them.
std::map<QString, QStringList> BindingsInSources() {
    static const QRegularExpression definition(R"re(^(\w+)::~?\w+\()re",
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression binding(R"re(\bREEF_(?:VALUE|PANEL|ALIAS)\((\w+))re");
    std::map<QString, QStringList> names;
    for (const QString& text : SourceTexts("*.cpp")) {
        for (auto m = binding.globalMatch(text); m.hasNext();) {
            const auto use = m.next();
            QString owner;
            for (auto d = definition.globalMatch(text.left(use.capturedStart())); d.hasNext();)
                owner = d.next().captured(1);
            names[owner].append(use.captured(1));
        }
    }
    return names;
}

TEST(SceneFieldsTest, EveryBoundNameResolvesThroughTheDriverToWhatWasBound) {
    ShellScene fixture;
    app::Scene scene = app::BuildScene();
    std::unique_ptr<QWidget> root(scene.root);
    std::map<QString, QStringList> unseen = BindingsInSources();
    ASSERT_FALSE(unseen.empty());

    for (engine::Behaviour* component : scene.canvas->findChildren<engine::Behaviour*>()) {
        const QString type = QString::fromLatin1(component->metaObject()->className());
        const QStringList bound = component->BoundNames();
        for (const QString& name : bound) {
            QString error;
            const auto target = app::ResolveFields(component, type, "." + name, &error);
            ASSERT_TRUE(target.has_value())
                << type.toStdString() << "." << name.toStdString() << ": " << error.toStdString();
            if (const auto value = component->ReadValue(name)) {
                ASSERT_EQ(target->kind, app::RefTarget::Kind::Value) << name.toStdString();
                EXPECT_EQ(target->value, *value) << type.toStdString() << "." << name.toStdString();
            } else if (const auto list = component->FindList(name)) {
                ASSERT_EQ(target->kind, app::RefTarget::Kind::List) << name.toStdString();
                EXPECT_EQ(target->list->size(), list->size()) << name.toStdString();
            } else {
                ASSERT_EQ(target->kind, app::RefTarget::Kind::Object) << name.toStdString();
                EXPECT_EQ(target->object.data(), component->Field(name))
                    << type.toStdString() << "." << name.toStdString();
            }
        }
        // The class and its bases bind what their sources say they bind.
        for (const QMetaObject* meta = component->metaObject(); meta; meta = meta->superClass()) {
            const QString cls = QString::fromLatin1(meta->className()).section("::", -1);
            auto it = unseen.find(cls);
            if (it == unseen.end()) continue;
            for (const QString& name : it->second)
                EXPECT_TRUE(bound.contains(name))
                    << type.toStdString() << " does not bind " << name.toStdString();
            unseen.erase(it);
        }
    }
    for (const auto& [cls, names] : unseen)
        ADD_FAILURE() << cls.toStdString() << " binds " << names.join(", ").toStdString()
                      << " but the scene has no " << cls.toStdString();
    root.reset();
    engine::SetSceneRoot(nullptr);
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
