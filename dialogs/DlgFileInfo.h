// CDlgFileInfo: the information on the open file: its name, author,
// password, creation date and last update. Nothing in the program records
// these, so the fields stay empty and the dialog only closes.
#pragma once

#include <QDialog>

class CDlgFileInfo : public QDialog {
    Q_OBJECT
public:
    explicit CDlgFileInfo(QWidget* parent = nullptr);
};
