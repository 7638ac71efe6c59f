#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace k1obc {

// One labelled row of a telemetry view: the value read from its packet field,
// the text shown for it and whether it lies within the row's limits.
class TelemetryObject {
    Q_GADGET
    Q_PROPERTY(QString group MEMBER group CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QVariant value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QVariant min MEMBER min CONSTANT)
    Q_PROPERTY(QVariant max MEMBER max CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(bool ok MEMBER ok CONSTANT)

public:
    QString group;
    QString description;
    QVariant value;
    QString unit;
    // Invalid when the row has no limit on that side.
    QVariant min;
    QVariant max;
    // The value as text, then a space and the unit when there is one.
    QString content;
    bool ok = true;
};

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::TelemetryObject)
