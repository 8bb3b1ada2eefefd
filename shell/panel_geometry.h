#pragma once
// Keeps a panel placed on its parent as the parent resizes: the whole area for screens and
// dialogs, a strip along the bottom for the menu bar.
#include <QRect>
#include <QWidget>
#include <functional>

namespace shell {

// place maps the parent's rectangle to the widget's geometry; it is applied at once and on
// every resize of the parent (and again when the widget is moved to another parent).
void FollowParent(QWidget* widget, std::function<QRect(const QRect&)> place);

// The whole of the parent.
void FillParent(QWidget* widget);

}  // namespace shell
