// CDlgPropertyPage: one page of the settings sheet. It shows its part of the
// sheet's settings and hands that part back when the page is left and when
// the sheet is confirmed.
#pragma once

#include "model/SettingsStore.h"

#include <QWidget>

class CDlgPropertyPage : public QWidget {
public:
    using QWidget::QWidget;

    virtual void LoadFrom(const CSettings& values) = 0;
    // False when a field was refused: the user was told why and the focus is on it.
    virtual bool SaveTo(CSettings& values) = 0;
};
