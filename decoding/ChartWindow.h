#pragma once

#include <QMainWindow>
#include <QString>

namespace QtCharts {
class QChart;
}

// Window of a spectrum chart; it also renders the chart into a PNG file,
// shown or not.
class ChartWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ChartWindow(QWidget* parent = nullptr);

    // Shows chart in a new antialiased view, which takes it over; the view of
    // the chart before is deleted once control returns to the event loop.
    void setChart(QtCharts::QChart* chart);
    // The chart shown, or null before the first one.
    QtCharts::QChart* chart() const;
    // Renders the chart view at its size and saves it as a PNG image.
    void saveChart(const QString& path);
};
