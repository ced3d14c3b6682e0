// Headers most translation units read, compiled once for the whole build
// (see CMakeLists.txt beside). A rules library gets this set: no widget
// header may be in it.
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#endif
