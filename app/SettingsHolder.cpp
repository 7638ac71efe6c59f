/*
 * Only passes the parent on; the fields get their start values in the header.
 */
#include "app/SettingsHolder.h"

SettingsHolder::SettingsHolder(QObject* parent) : QObject(parent) {}
