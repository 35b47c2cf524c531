#include "PackageEditRefusal.h"

#include "platform/QtCodePage.h"

#include <QStringList>

namespace {

// Rows and files are named in ASCII, the characters of a title as they came in: UTF-8.
template <typename Shown> QString Joined(const std::vector<std::string>& named, Shown shown)
{
    QStringList names;
    for (const std::string& name : named)
        names.append(QString::fromStdString(shown(name)));
    return names.join(QStringLiteral(","));
}

QString Joined(const std::vector<std::string>& named)
{
    return Joined(named, [](const std::string& name) { return name; });
}

// The engine names the rows whose titles would be empty, "" for an empty text to find, and
// otherwise the characters a row cannot hold.
QString TitleRefusal(const PackageRowEdit::Result& result)
{
    std::vector<std::string> emptyRows;
    std::vector<std::string> characters;
    for (const std::string& name : result.Named) {
        if (name.empty())
            return QStringLiteral("请输入要查找的文字");
        PackageRowRef row;
        (PackageRowRef::Parse(name, row) ? emptyRows : characters).push_back(name);
    }
    if (!characters.empty())
        return QStringLiteral("标题中的\"%1\"无法保存到数据包中,请换成别的文字")
            .arg(Joined(characters));
    return QStringLiteral("%1的标题不能为空").arg(Joined(emptyRows));
}

} // namespace

QString PackageEditRefusal::Text(const PackageRowEdit::Result& result, Change change)
{
    using Outcome = PackageRowEdit::Outcome;
    switch (result.Status) {
    case Outcome::Changed:
    case Outcome::NothingToUndo:
        return {};
    case Outcome::FolderBusy:
        return QtCodePage::FromGbk(PackageRowEdit::FolderBusyText());
    case Outcome::NoSuchRow:
    case Outcome::RowChanged:
        return change == Change::Undo ? QStringLiteral("数据包已经改变,无法撤销上次的修改")
                                      : QtCodePage::FromGbk(PackageRowEdit::RowChangedText());
    case Outcome::RowNotWhole:
        return QStringLiteral("%1行不完整,不能修改").arg(Joined(result.Named));
    case Outcome::TitleRefused:
        return TitleRefusal(result);
    case Outcome::PriceRefused:
        return QStringLiteral("价格不正确:%1").arg(Joined(result.Named));
    case Outcome::NotWritten:
        return QStringLiteral("无法写入%1,没有修改任何宝贝")
            .arg(Joined(result.Named, PackageLayout::DisplayName));
    }
    return {};
}
