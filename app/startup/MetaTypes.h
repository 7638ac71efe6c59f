#pragma once

#include "app/ComplexSampleMetaType.h"

// Registers the value types that cross threads in queued signals or reach QML.
void registerMetaTypes();
