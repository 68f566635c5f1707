#include "platform/progressbar.h"

#include <algorithm>
#include <climits>

namespace platform {

DesktopProgressBar::DesktopProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    apply();
}

void DesktopProgressBar::setValue(double value) {
    m_value = value;
    apply();
}

void DesktopProgressBar::setMaximumValue(qint64 maximum) {
    m_maximum = maximum;
    apply();
}

void DesktopProgressBar::apply() {
    if (m_maximum <= 0) {
        QProgressBar::setRange(0, 0);
        return;
    }
    // QProgressBar counts in int: scale larger totals down, and show a value past
    // the maximum as a full bar.
    const double scale = m_maximum > INT_MAX ? double(INT_MAX) / double(m_maximum) : 1.0;
    const int top = int(double(m_maximum) * scale);
    const int at = int(std::clamp(m_value, 0.0, double(m_maximum)) * scale);
    QProgressBar::setRange(0, top);
    QProgressBar::setValue(at);
}

} // namespace platform
