#pragma once
// Finding scene objects by name and by path ("Main Camera/Canvas/UI_main").
#include <QString>
#include <QWidget>

namespace engine {

// The scene's root object "Main Camera", set when the scene is built.
QWidget* SceneRoot();
void SetSceneRoot(QWidget* root);

// Path from the root's parent level: "Main Camera/Canvas/UI_main". Null if absent.
QWidget* Find(const QString& path);
// Path relative to from: "Creature_list/Filter/btn_list/Btn_Fish/img_on". Null if absent.
QWidget* FindChild(QWidget* from, const QString& path);
// The first object of that name anywhere in the scene, in tree order. Null if absent.
QWidget* FindByName(const QString& name);

}  // namespace engine
