/*
 * Places controls in font-based units and keeps them in a map by template id.
 */
#include "TemplateDialog.h"

#include <QFontMetrics>

QWidget* TemplateDialog::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QRect TemplateDialog::Units(int x, int y, int width, int height) const
{
    const QFontMetrics metrics(font());
    const int across = metrics.averageCharWidth();
    const int down = metrics.height();
    // Multiplying before dividing keeps the fractions: with characters 6 pixels wide, 7 units give
    // 42 / 4 = 10, not 7 * 1.
    return QRect(x * across / 4, y * down / 8, width * across / 4, height * down / 8);
}

void TemplateDialog::Register(int id, QWidget* widget, const QRect& place)
{
    widget->setObjectName(QString::number(id));
    widget->setGeometry(place);
    m_controls[id] = widget;
}
