#pragma once

namespace k1obc {

// Makes every record and enumeration travel in QVariants and queued signals
// (meta-types under their qualified names, "k1obc::FileEntry"), and exposes
// them to QML in the module "k1obc" 1.0: the enumerations as OBC.<key>, the
// records under their own names and PacketHelper as "UplinkHelper", none of
// them creatable from QML. Call once, before the QML engine loads.
void registerObcTypes();

} // namespace k1obc
