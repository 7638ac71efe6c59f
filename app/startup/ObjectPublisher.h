#pragma once

#include <QString>
#include <QVariant>

class QObject;

// Where the wiring announces its objects and values by name: the interface's
// root context in the program, a registry or nothing in a station without one.
class ObjectPublisher {
public:
    virtual ~ObjectPublisher() = default;
    virtual void publish(const QString& name, QObject* object) = 0;
    virtual void publish(const QString& name, const QVariant& value) = 0;
};
