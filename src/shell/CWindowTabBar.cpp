#include "shell/CWindowTabBar.h"

#include "shell/CWindowRegistry.h"
#include "shell/MdiWindows.h"
#include "shell/WindowGeometry.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

const int FirstCloseButtonId = 1500;
// However many windows there are, a tab shows this many characters of its title.
const int CharactersAlwaysShown = 6;

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CWindowTabBar::CWindowTabBar(CWindowRegistry& registry, QMdiArea& area,
                             MdiWindows::Activator activate, QWidget* pane)
    : QTabBar(pane), m_registry(registry), m_area(area), m_activate(std::move(activate)),
      m_tabWidth(WindowGeometry::TabWidth)
{
    setObjectName(QStringLiteral("1000"));
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideRight);
    setDrawBase(false);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    // The pane is as high as a tab, with or without tabs in it.
    pane->setMinimumHeight(TabHeight());
    connect(this, &QTabBar::tabBarClicked, this, &CWindowTabBar::ActivateTab);
    // The buttons follow their tabs when the row scrolls.
    connect(this, &QTabBar::currentChanged, this, &CWindowTabBar::PlaceCloseButtons);
    for (QToolButton* scroll : findChildren<QToolButton*>())
        connect(scroll, &QToolButton::clicked, this, &CWindowTabBar::PlaceCloseButtons);
    m_registry.AttachTabs(this);
}

CWindowTabBar::~CWindowTabBar()
{
    m_registry.AttachTabs(nullptr);
}

QPushButton* CWindowTabBar::CloseButton(int index) const
{
    return index >= 0 && index < static_cast<int>(m_closeButtons.size()) ? m_closeButtons[index]
                                                                         : nullptr;
}

void CWindowTabBar::OnViewRegistered(const std::string& title, const void* view)
{
    ComputeTabWidth();
    const int index = addTab(FromUtf8(title));
    setTabToolTip(index, FromUtf8(title));
    setTabData(index, QVariant::fromValue(reinterpret_cast<quintptr>(view)));
    LayOutCloseButtons();
}

void CWindowTabBar::OnViewUnregistered(const void* view)
{
    const int index = TabOf(view);
    if (index < 0)
        return;
    ComputeTabWidth();
    removeTab(index);
    LayOutCloseButtons();
}

void CWindowTabBar::OnTitleChanged(const std::string& title, const void* view)
{
    const int index = TabOf(view);
    if (index >= 0) {
        setTabText(index, FromUtf8(title));
        setTabToolTip(index, FromUtf8(title));
    }
}

// Follows the active window without reporting a choice of the user.
void CWindowTabBar::OnViewActivated(const void* view)
{
    const int index = TabOf(view);
    if (index >= 0) {
        {
            const QSignalBlocker quiet(this);
            setCurrentIndex(index);
        }
        PlaceCloseButtons();
    }
}

QSize CWindowTabBar::tabSizeHint(int index) const
{
    Q_UNUSED(index);
    return QSize(std::max(0, m_tabWidth), TabHeight());
}

QSize CWindowTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void CWindowTabBar::resizeEvent(QResizeEvent* event)
{
    ComputeTabWidth();
    QTabBar::resizeEvent(event);
    LayOutCloseButtons();
}

void CWindowTabBar::wheelEvent(QWheelEvent* event)
{
    QTabBar::wheelEvent(event);
    PlaceCloseButtons();
}

int CWindowTabBar::TabHeight() const
{
    return fontMetrics().height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this);
}

int CWindowTabBar::TabOf(const void* view) const
{
    for (int index = 0; index < count(); ++index) {
        if (ViewOfTab(index) == view)
            return index;
    }
    return -1;
}

const void* CWindowTabBar::ViewOfTab(int index) const
{
    return reinterpret_cast<const void*>(tabData(index).value<quintptr>());
}

// Six of the widest characters and the ellipsis, clear of the "×" button and the tab's margins.
int CWindowTabBar::NarrowestTabWidth() const
{
    const QString shown = QString(CharactersAlwaysShown, QChar(0x5B9D)) + QChar(0x2026);
    return fontMetrics().horizontalAdvance(shown) + WindowGeometry::CloseButtonSize +
           style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
}

bool CWindowTabBar::UnderScrollButtons(const QRect& area) const
{
    for (const QToolButton* scroll : findChildren<QToolButton*>()) {
        if (scroll->isVisible() && scroll->geometry().intersects(area))
            return true;
    }
    return false;
}

// The width counts every registered view, the one being removed too.
void CWindowTabBar::ComputeTabWidth()
{
    m_tabWidth =
        std::max(WindowGeometry::TabWidthFor(width(), m_registry.Count()), NarrowestTabWidth());
}

void CWindowTabBar::LayOutCloseButtons()
{
    const bool shown = WindowGeometry::ShowsCloseButtons(m_registry.Count(), m_tabWidth);
    const std::size_t wanted = shown ? static_cast<std::size_t>(count()) : 0;
    // A button may be the one being pressed right now: it goes once its click is over.
    while (m_closeButtons.size() > wanted) {
        m_closeButtons.back()->deleteLater();
        m_closeButtons.pop_back();
    }
    while (m_closeButtons.size() < wanted) {
        const int index = static_cast<int>(m_closeButtons.size());
        auto* button = new QPushButton(QStringLiteral("×"), this);
        button->setObjectName(QString::number(FirstCloseButtonId + index));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, index] { CloseTab(index); });
        m_closeButtons.push_back(button);
    }
    PlaceCloseButtons();
}

// A button whose tab is scrolled out of the row, or under its scroll buttons, hides.
void CWindowTabBar::PlaceCloseButtons()
{
    // The first question for a tab's place lays the row out, and that may scroll it to the
    // current tab: the buttons are placed once it has.
    static_cast<void>(tabRect(0));
    for (std::size_t index = 0; index < m_closeButtons.size(); ++index) {
        const QRect tab = tabRect(static_cast<int>(index));
        const WindowRect place =
            WindowGeometry::CloseButtonRect({tab.left(), tab.top(), tab.width(), tab.height()});
        const QRect area(place.Left, place.Top, place.Width, place.Height);
        m_closeButtons[index]->setGeometry(area);
        const bool inRow = area.left() >= 0 && area.right() < width();
        m_closeButtons[index]->setVisible(inRow && !UnderScrollButtons(area));
        m_closeButtons[index]->raise();
    }
}

void CWindowTabBar::ActivateTab(int index)
{
    if (QMdiSubWindow* window = MdiWindows::WindowOf(m_area, ViewOfTab(index)))
        MdiWindows::ActivateAndRestore(m_activate, window);
}

// The tab's own window is activated and then closed, whichever window was active before.
void CWindowTabBar::CloseTab(int index)
{
    for (int tab = std::min(index, count() - 1); tab >= 0; --tab) {
        if (QMdiSubWindow* window = MdiWindows::WindowOf(m_area, ViewOfTab(tab))) {
            MdiWindows::ActivateAndRestore(m_activate, window);
            window->close();
            return;
        }
    }
}
