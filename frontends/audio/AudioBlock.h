#pragma once

#include <QVector>

#include <cstdint>

// One delivery of sound-card audio: signed 16-bit mono samples at 44100
// samples/s. The array is implicitly shared: the consumers of one block read
// the same samples, and it is freed with the last reference, also when a
// queued signal finds its receiver gone.
using AudioBlock = QVector<std::int16_t>;
