// CRadioChoice: radio buttons that stand for the values 0, 1, 2, ... of one
// setting, in the order they are added. A value no button stands for (read
// from an old file or profile) shows no choice and is kept as it is until the
// user makes one.
#pragma once

#include <QButtonGroup>

class QRadioButton;

class CRadioChoice : public QButtonGroup {
    Q_OBJECT
public:
    explicit CRadioChoice(QObject* parent = nullptr) : QButtonGroup(parent) {}

    // The button for the next value, with its access key after text; the
    // caller places it.
    QRadioButton* addChoice(const QString& text, QChar key, QWidget* parent);

    void setValue(int value);
    int value() const;

private:
    int m_kept = 0;
};
