/*
 * Registers each type under the spelling by which Qt looks it up at run time.
 */
#include "app/startup/MetaTypes.h"

#include "app/SatelliteChanger.h"
#include "frontends/audio/AudioBlock.h"

#include <QList>

#include <cstdint>

void registerMetaTypes() {
    qRegisterMetaType<uint8_t>("uint8_t");
    qRegisterMetaType<uint16_t>("uint16_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<QList<uint>>("QList<uint>");
    // Registered without its class scope, for signatures that write plain Satellites.
    qRegisterMetaType<SatelliteChanger::Satellites>("Satellites");
    qRegisterMetaType<std::complex<float>>("std::complex<float>");
    qRegisterMetaType<AudioBlock>("AudioBlock");
}
