#pragma once

#include <QString>
#include <QtGlobal>

// The process-wide handler of qDebug/qInfo/qWarning/qCritical/qFatal: every
// message goes to standard error and to the daily log; the sound card's
// failures are also relayed to the interface.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

void installMessageHandler();

// Qt hands a message raised inside the handler to its own default output, so
// code that may run inside the handler reports through this instead.
void raiseWarningFromHandlerContext(const QMessageLogContext& context, const QString& message);
