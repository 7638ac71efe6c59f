#pragma once

#include "app/startup/ObjectPublisher.h"

class QQmlContext;

// Publishes the wiring's objects as context properties of the interface.
class ContextPublisher : public ObjectPublisher {
public:
    explicit ContextPublisher(QQmlContext* context) : m_context(context) {}

    void publish(const QString& name, QObject* object) override;
    void publish(const QString& name, const QVariant& value) override;

private:
    QQmlContext* m_context;
};
