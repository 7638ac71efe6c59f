#pragma once

#include "app/startup/ObjectPublisher.h"

#include <QHash>
#include <QObject>

// Keeps the wiring's objects by the names the window knows them by, so the
// station starts its devices through the same objects the window's switches do.
class ObjectRegistry : public ObjectPublisher {
public:
    void publish(const QString& name, QObject* object) override;
    void publish(const QString& name, const QVariant& value) override;

    // The object published under `name`, or nullptr when none of that type is.
    template <typename T> T* get(const QString& name) const {
        return qobject_cast<T*>(m_objects.value(name));
    }

private:
    QHash<QString, QObject*> m_objects;
};
