// The application's icon: a calendar page with a red circle on one day.
#pragma once

#include <QIcon>

QIcon AppIcon();
