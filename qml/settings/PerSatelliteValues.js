.pragma library

// Offsets are stored as one comma-separated text with a value per satellite.
function valueAt(text, index) {
    var parts = String(text).split(",")
    var value = parseInt(parts[index], 10)
    return isNaN(value) ? 0 : value
}

function withValueAt(text, index, value) {
    var parts = String(text).split(",")
    var result = []
    for (var i = 0; i < 3; ++i)
        result.push(i === index ? String(value) : String(valueAt(text, i)))
    return result.join(",")
}

// Decimal numbers typed with either separator, as the store may hold them.
function parseDecimal(text) {
    return Number(String(text).trim().replace(",", "."))
}
