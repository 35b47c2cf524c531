/*
 * Lays a white page over a web view, as a child widget of it. The constructor builds the labels
 * and the button once and watches the view's events; Show then fills in the reason and the address
 * and brings the notice to the front. The button only emits ReloadRequested: nothing here loads
 * the page or hides the notice again, so that is left to the receiver and the owner.
 */
#include "browser/EndedPageNotice.h"

#include "uisupport/PlainLabel.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString Heading = QStringLiteral("显示此网页的进程已结束");
const QString Crashed = QStringLiteral("网页的进程意外退出了，网页无法再显示。");
const QString Killed = QStringLiteral("网页的进程被结束了，可能是电脑的内存不足。");
const QString NotAnswering = QStringLiteral("网页一直没有响应，已被停止。");
const QString Advice = QStringLiteral("点击“重新加载”再次打开此网页。");
const QString Reload = QStringLiteral("重新加载");

QString TextOf(EndedPageNotice::Reason reason)
{
    switch (reason) {
    case EndedPageNotice::Reason::Crashed:
        return Crashed;
    case EndedPageNotice::Reason::Killed:
        return Killed;
    case EndedPageNotice::Reason::NotAnswering:
        return NotAnswering;
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn when a new reason is not handled.
    return Crashed;
}

} // namespace

EndedPageNotice::EndedPageNotice(QWidget& view)
    : QWidget(&view), m_reason(PlainLabel(QString(), this)), m_address(PlainLabel(QString(), this))
{
    // A child widget does not fill its background by default; the view would show through between
    // the labels.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    setPalette(colours);

    QLabel* heading = PlainLabel(Heading, this);
    QFont large = heading->font();
    // Relative to the desktop's font: 10 points become 16.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    heading->setFont(large);
    // An address is one long word: it is cut at the window's edge instead of widening the page.
    m_address->setWordWrap(false);
    m_address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_address->setForegroundRole(QPalette::PlaceholderText);
    auto* reload = new QPushButton(Reload, this);
    connect(reload, &QPushButton::clicked, this, &EndedPageNotice::ReloadRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 48, 48, 48);
    layout->setSpacing(12);
    // Spare height is split 1 to 2 by the two stretches: of 300 spare pixels, 100 go above the
    // text and 200 below.
    layout->addStretch(1);
    layout->addWidget(heading);
    layout->addWidget(m_reason);
    layout->addWidget(m_address);
    layout->addWidget(PlainLabel(Advice, this));
    layout->addWidget(reload, 0, Qt::AlignLeft);
    layout->addStretch(2);

    view.installEventFilter(this);
    hide();
}

void EndedPageNotice::Show(Reason reason, const QUrl& address)
{
    m_reason->setText(TextOf(reason));
    m_address->setText(address.toDisplayString());
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

bool EndedPageNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base class returns false, so the view still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
