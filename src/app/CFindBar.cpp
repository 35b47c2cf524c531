#include "app/CFindBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

#include <utility>

namespace {

QToolButton* Button(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CFindBar::CFindBar(QWebEngineView& view, QWidget& window)
    : QWidget(&window), m_view(view), m_text(new QLineEdit(this)), m_count(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("查找:"), this));
    m_text->setMaximumWidth(240);
    layout->addWidget(m_text);
    QToolButton* previous = Button(QStringLiteral("上一个"), QStringLiteral("Shift+Enter"), this);
    QToolButton* next = Button(QStringLiteral("下一个"), QStringLiteral("Enter, F3"), this);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(m_count);
    layout->addStretch();
    QToolButton* close = Button(QStringLiteral("×"), QStringLiteral("Esc"), this);
    layout->addWidget(close);
    // The page takes whatever height the window has; the bar only its own.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hide();

    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textChanged, this, [this] { Find(Direction::Forward); });
    connect(previous, &QToolButton::clicked, this, &CFindBar::FindPrevious);
    connect(next, &QToolButton::clicked, this, &CFindBar::FindNext);
    connect(close, &QToolButton::clicked, this, &CFindBar::Close);
    connect(m_view.page(), &QWebEnginePage::findTextFinished, this, &CFindBar::ShowCount);

    // F3 from the page: the window's keys, not the main frame's, so that each window finds in its
    // own page.
    for (const auto& [keys, step] :
         {std::pair{QKeySequence(Qt::Key_F3), &CFindBar::FindNext},
          std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F3), &CFindBar::FindPrevious}}) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, step);
        window.addAction(action);
    }
}

void CFindBar::Open()
{
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
    if (!m_text->text().isEmpty())
        Find(Direction::Forward);
}

void CFindBar::Close()
{
    hide();
    m_count->clear();
    m_view.findText(QString());
    m_view.setFocus();
}

void CFindBar::FindNext()
{
    if (isHidden())
        Open();
    else
        Find(Direction::Forward);
}

void CFindBar::FindPrevious()
{
    if (isHidden())
        Open();
    else
        Find(Direction::Backward);
}

QString CFindBar::Text() const
{
    return m_text->text();
}

QString CFindBar::CountText() const
{
    return m_count->text();
}

// Searching for the same text again steps on from the match found last; an empty text takes the
// highlighting away.
void CFindBar::Find(Direction direction)
{
    const QString text = m_text->text();
    if (text.isEmpty())
        m_count->clear();
    m_view.findText(text, direction == Direction::Backward ? QWebEnginePage::FindBackward
                                                           : QWebEnginePage::FindFlags());
}

// An answer to a search of an earlier text, or to the one that took the highlighting away, says
// nothing about the text in the field.
void CFindBar::ShowCount(const QWebEngineFindTextResult& result)
{
    if (m_text->text().isEmpty() || isHidden())
        return;
    m_count->setText(
        QStringLiteral("第%1个,共%2个").arg(result.activeMatch()).arg(result.numberOfMatches()));
}

// The field keeps Esc, Enter and F3 for itself: Esc is the main frame's stop key elsewhere.
bool CFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        const int code = key->key();
        if (code == Qt::Key_Escape || code == Qt::Key_Return || code == Qt::Key_Enter ||
            code == Qt::Key_F3) {
            key->accept();
            if (press)
                HandleKey(code, key->modifiers());
            return press;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CFindBar::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape)
        Close();
    else if (modifiers & Qt::ShiftModifier)
        FindPrevious();
    else
        FindNext();
}
