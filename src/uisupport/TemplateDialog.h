#pragma once

#include <QDialog>

#include <map>

// A dialog laid out as its template gives it: places and sizes in dialog units, and every control
// found by its template id (tests and the dialog's own code reach controls that way).
class TemplateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TemplateDialog(QWidget* parent = nullptr) : QDialog(parent) {}

    // The control of a template id; null for an id the template does not have.
    QWidget* Control(int id) const;

protected:
    // Dialog units: a horizontal unit is a quarter of the font's average character width, a
    // vertical unit an eighth of its height.
    QRect Units(int x, int y, int width, int height) const;

    template <class Widget> Widget* Add(int id, Widget* widget, const QRect& place)
    {
        Register(id, widget, place);
        return widget;
    }

private:
    void Register(int id, QWidget* widget, const QRect& place);

    std::map<int, QWidget*> m_controls;
};
