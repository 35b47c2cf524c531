#pragma once

#include <QObject>
#include <QString>

// The document of one browser window. It holds no data: only its title, which the page's title
// replaces and which the window's caption and the main frame's title follow.
class CRavlinDoc : public QObject
{
    Q_OBJECT

public:
    explicit CRavlinDoc(const QString& title, QObject* parent = nullptr);

    QString Title() const { return m_title; }
    void SetTitle(const QString& title);

    // A file whose name ends in ".lhtm" (in any case) is a URL list.
    static bool IsUrlListPath(const QString& path);

signals:
    void TitleChanged(const QString& title);

private:
    QString m_title;
};
