/*
 * Forwards both overloads to the QML context, which takes no ownership of the published objects.
 */
#include "app/startup/ContextPublisher.h"

#include <QQmlContext>

void ContextPublisher::publish(const QString& name, QObject* object) {
    m_context->setContextProperty(name, object);
}

void ContextPublisher::publish(const QString& name, const QVariant& value) {
    m_context->setContextProperty(name, value);
}
