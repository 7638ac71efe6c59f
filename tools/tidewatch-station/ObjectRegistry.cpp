/*
 * Keeps published objects by name for later lookup; published plain values are only logged.
 */
#include "ObjectRegistry.h"

#include <QDebug>

void ObjectRegistry::publish(const QString& name, QObject* object) {
    // A later object under the same name replaces the earlier one.
    m_objects.insert(name, object);
}

void ObjectRegistry::publish(const QString& name, const QVariant& value) {
    qDebug().noquote() << "Station:" << name << "is" << value.toString();
}
