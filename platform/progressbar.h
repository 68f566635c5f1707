#pragma once
// A progress bar with a 64-bit maximum and a value that may pass it: counting
// bytes, the value is often set before the maximum that covers it.
#include <QProgressBar>

namespace platform {

class DesktopProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit DesktopProgressBar(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    qint64 MaximumValue() const { return m_maximum; }
    void setValue(double value);
    // A maximum of 0 or less (a total nobody announced) shows a busy bar.
    void setMaximumValue(qint64 maximum);

private:
    void apply();
    double m_value = 0;
    qint64 m_maximum = 100;
};

} // namespace platform
