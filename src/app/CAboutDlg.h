#pragma once

#include <QDialog>

// "About Ravlin": the application's name and version with the built-in logo animation playing.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
