#pragma once

#include <QUrl>

// The program: folders, logging, command line, objects, interface, event
// loop. Returns the event loop's result, or 1 when the interface cannot load.
int runTidewatch(int argc, char** argv, const QUrl& interfaceUrl = QUrl(QStringLiteral("qrc:/main.qml")));
