#pragma once
// A label that localizes itself: its text is the table's text under String_ID in the current
// language, taken when it first starts and every time it is shown. String_ID "0" means the
// label is not localized and keeps the text it was given.
//
// Give a label its key where it is made, or later with SetKey:
//   auto* title = new MyText(parent, "Text_Title", txt::DayOfYourReef_21);
#include <QLabel>
#include <QString>

#include "shell/text_keys.h"

class MyText : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString String_ID MEMBER String_ID)
public:
    explicit MyText(QWidget* parent = nullptr, const QString& name = {});
    MyText(QWidget* parent, const QString& name, TextKey key);
    void SetKey(TextKey key) { String_ID = key.ToString(); }

    QString String_ID = QStringLiteral("0");
    // Which part of a text with a figure in it ("{0} sold", "已售 {0} 件") the label shows:
    // all of it, or the words before or after the figure, which another label shows. So the
    // words stand where each language puts them.
    enum class Part { Whole, BeforeFigure, AfterFigure };
    Part TextPart = Part::Whole;
    // For a part: the room left between it and the figure where the language's text has a
    // space there ("{0} ago"), and none where it has not ("{0}前").
    int FigureGap = 0;

public slots:
    void RefreshUI();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool started_ = false;
};
