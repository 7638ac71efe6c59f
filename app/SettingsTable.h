#pragma once

#include <QString>
#include <QVariant>

#include <vector>

// Every stored setting, group by group and key by key in the order in which
// they are saved, loaded and announced to the interface.
struct SettingsKey {
    enum class Kind {
        Plain,
        // Degrees as text in the locale's number format.
        Coordinate,
        // Kept in the desktop's keyring, never in the settings file.
        Password,
    };

    QString key;
    // The SettingsHolder property that carries the value.
    const char* property;
    // What a load yields when the key is absent; its type is the type the
    // value is written and read as.
    QVariant defaultValue;
    Kind kind = Kind::Plain;
};

struct SettingsGroup {
    QString name;
    std::vector<SettingsKey> keys;
};

class SettingsTable {
public:
    static const std::vector<SettingsGroup>& groups();
};
