#include "CAddressBar.h"

#include "platform/MarketSettings.h"
#include "shell/AddressNavigator.h"
#include "shell/TypedWords.h"

#include <QKeyEvent>
#include <QLineEdit>

CAddressBar::CAddressBar(Profile& profile, const MarketSettings& market,
                         AddressNavigator& navigator, QWidget* parent)
    : QComboBox(parent), m_history(profile), m_market(market), m_navigator(navigator)
{
    setEditable(true);
    // The bar decides itself what enters the list and how text is completed.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setDuplicatesEnabled(true);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lineEdit()->installEventFilter(this);

    connect(this, qOverload<int>(&QComboBox::activated), this, &CAddressBar::GoToChosenItem);
    // Only the user's own edits are completed; text the bar puts in itself does not come here.
    connect(lineEdit(), &QLineEdit::textEdited, this, &CAddressBar::CompleteTypedText);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    LoadHistory();
}

void CAddressBar::LoadHistory()
{
    for (const std::string& address : m_history.Load())
        addItem(QString::fromStdString(address));
    setCurrentIndex(-1);
}

void CAddressBar::SetAddressText(const QString& address)
{
    if (IsBeingTyped())
        return;
    setEditText(address);
    m_typed = false;
}

void CAddressBar::DropEdit()
{
    m_typed = false;
}

bool CAddressBar::IsBeingTyped() const
{
    return m_typed && (hasFocus() || lineEdit()->hasFocus());
}

void CAddressBar::AppendAddress(const QString& address)
{
    addItem(address);
}

void CAddressBar::FocusAndSelectAll()
{
    setFocus(Qt::ShortcutFocusReason);
    lineEdit()->selectAll();
}

// The edit field is the bar's focus proxy: the bar itself is told that the keyboard came.
void CAddressBar::focusInEvent(QFocusEvent* event)
{
    m_clickedIn = event->reason() == Qt::MouseFocusReason;
    QComboBox::focusInEvent(event);
}

// The press that brings the keyboard into the field puts the caret where it landed; its release
// selects everything instead, unless the user dragged over part of the text.
void CAddressBar::SelectAllOnClick(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease || !m_clickedIn)
        return;
    m_clickedIn = false;
    if (!lineEdit()->hasSelectedText())
        lineEdit()->selectAll();
}

// Enter is taken before the combo box sees it, so that it neither adds the text to the list
// nor goes to a list item that merely has the same text. The arrow keys open the list instead of
// stepping through it, which would go to every item passed on the way. Keys arrive at the edit
// field or, from the keyboard with the bar focused, at the combo box itself.
bool CAddressBar::HandleKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        GoToTypedAddress();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        showPopup();
        return true;
    }
    return false;
}

bool CAddressBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit())
        return QComboBox::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    SelectAllOnClick(event);
    return QComboBox::eventFilter(watched, event);
}

void CAddressBar::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event->key()))
        QComboBox::keyPressEvent(event);
}

void CAddressBar::GoToTypedAddress()
{
    m_typed = false;
    const QString typed = currentText();
    if (typed.isEmpty())
        return;
    // Words are searched and remembered as typed: they are no address to complete.
    const std::string text = typed.toStdString();
    const std::string entry =
        TypedWords::AreSearchWords(text) ? text : TypedAddressHistory::Normalise(text);
    m_history.Add(entry);
    const QString remembered = QString::fromStdString(entry);
    if (!GoTo(remembered))
        return;
    // Inserting may move the current item; the field keeps what the user typed.
    insertItem(0, remembered);
    setEditText(typed);
}

// A chosen item is opened but not remembered as typed.
void CAddressBar::GoToChosenItem(int index)
{
    m_typed = false;
    const QString address = itemText(index);
    if (!address.isEmpty())
        GoTo(address);
}

bool CAddressBar::GoTo(const QString& text)
{
    const std::string typed = text.toStdString();
    const QString address = TypedWords::AreSearchWords(typed)
                                ? QString::fromStdString(m_market.SearchAddress(typed))
                                : text;
    if (m_navigator.NavigateActiveWindow(address))
        return true;
    m_navigator.OpenInNewWindow(address);
    return false;
}

void CAddressBar::CompleteTypedText(const QString& text)
{
    const int match = m_completion.Complete(text.toStdString(), ItemTexts());
    if (match < 0)
        return;
    const QString completed = itemText(match);
    lineEdit()->setText(completed);
    // The caret stays where the user types; the completed tail is selected behind it.
    lineEdit()->setSelection(completed.size(), text.size() - completed.size());
}

std::vector<std::string> CAddressBar::ItemTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        texts.push_back(itemText(i).toStdString());
    return texts;
}
