/*
 * Creates the shared proxy at the first instance() call; later calls return the same object.
 */
#include "app/MessageProxy.h"

MessageProxy::MessageProxy(QObject* parent) : QObject(parent) {}

MessageProxy& MessageProxy::instance() {
    static MessageProxy proxy;
    return proxy;
}
