#pragma once

#include <QMetaType>

#include <complex>

// Complex baseband samples travel in queued signals from the SDR thread to
// the waterfall.
Q_DECLARE_METATYPE(std::complex<float>)
