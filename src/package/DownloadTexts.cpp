/*
 * Builds the GBK status texts of a download: fixed UTF-8 wording is converted, while titles and
 * picture names are joined as they come and so must already be GBK. The outcome texts extend the
 * matching progress text through Outcome.
 */
#include "DownloadTexts.h"

#include "flow/AttemptText.h"
#include "platform/CodePage.h"

namespace {

// TransferFailure::None appends the success word; any other value appends the failure word and its
// refusal text.
std::string Outcome(const std::string& what, TransferFailure failure)
{
    return failure == TransferFailure::None
               ? what + CodePage::Utf8ToGbk("成功")
               : what + CodePage::Utf8ToGbk("失败") + AttemptText::Refusal(failure);
}

} // namespace

std::string DownloadTexts::Downloading(const std::string& title)
{
    return CodePage::Utf8ToGbk("正在下载") + title;
}

std::string DownloadTexts::ItemPage()
{
    return CodePage::Utf8ToGbk("打开宝贝页面");
}

std::string DownloadTexts::ItemOpened()
{
    return CodePage::Utf8ToGbk("打开宝贝成功");
}

// Reads as a failure even for TransferFailure::None, so success needs ItemOpened instead.
std::string DownloadTexts::ItemNotOpened(TransferFailure failure)
{
    return CodePage::Utf8ToGbk("打开宝贝失败") + AttemptText::Refusal(failure);
}

std::string DownloadTexts::MainPicture()
{
    return CodePage::Utf8ToGbk("下载宝贝图片");
}

std::string DownloadTexts::MainPictureOutcome(TransferFailure failure)
{
    return Outcome(MainPicture(), failure);
}

std::string DownloadTexts::DescriptionPicture(const std::string& shownName)
{
    return CodePage::Utf8ToGbk("下载描述图片") + shownName;
}

std::string DownloadTexts::DescriptionPictureOutcome(const std::string& shownName,
                                                     TransferFailure failure)
{
    return Outcome(DescriptionPicture(shownName), failure);
}
