#pragma once

#include <QMetaType>

#include <complex>

Q_DECLARE_METATYPE(std::complex<float>)

// Registers the value types that cross threads in queued signals or reach QML.
void registerMetaTypes();
