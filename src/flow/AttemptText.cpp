/*
 * Builds GBK status texts from UTF-8 literals: each Chinese piece is converted on its own, while
 * the description of the step arrives as GBK and is joined in unconverted. Retrying and Refusal
 * wrap the words of Reason, and Observer turns Retrying into a callback that hands the finished
 * text to progress.
 */
#include "AttemptText.h"

#include "platform/CodePage.h"

namespace {

const char* ReasonUtf8(TransferFailure failure)
{
    switch (failure) {
    case TransferFailure::None:
    case TransferFailure::Cancelled:
        break;
    case TransferFailure::NotAWebAddress:
        return "不是网络地址";
    case TransferFailure::ProxyUnreachable:
        return "代理服务器连接不上";
    case TransferFailure::ConnectionRefused:
        return "连接被拒绝";
    case TransferFailure::HostNotFound:
        return "找不到服务器";
    case TransferFailure::ConnectTimedOut:
        return "连接超时";
    case TransferFailure::NoAnswer:
        return "服务器没有应答";
    case TransferFailure::ClosedWithoutAnswer:
        return "服务器没有应答就断开了连接";
    case TransferFailure::ConnectionBroken:
        return "传输中断";
    case TransferFailure::Stalled:
        return "接收数据超时";
    case TransferFailure::TooLarge:
        return "内容太大";
    case TransferFailure::BadEncoding:
        return "内容编码错误";
    case TransferFailure::TooSlow:
        return "传输时间太长";
    case TransferFailure::ErrorStatus:
        return "服务器返回错误";
    case TransferFailure::NoMarker:
        return "页面中没有需要的内容";
    case TransferFailure::NotStored:
        return "文件无法保存";
    case TransferFailure::TimedOut:
        return "超时";
    }
    // Reached for None, Cancelled and a value without a case, so the caller gets an empty text and
    // not a null pointer.
    return "";
}

} // namespace

std::string AttemptText::Reason(TransferFailure failure)
{
    return CodePage::Utf8ToGbk(ReasonUtf8(failure));
}

std::string AttemptText::Retrying(int attempt, const std::string& what, TransferFailure lastFailure)
{
    return CodePage::Utf8ToGbk("第") + std::to_string(attempt) + CodePage::Utf8ToGbk("次尝试") +
           what + CodePage::Utf8ToGbk("(上次失败: ") + Reason(lastFailure) + ")";
}

std::string AttemptText::Refusal(TransferFailure failure)
{
    return IsRefusedAnswer(failure) ? "(" + Reason(failure) + ")" : std::string();
}

PageFetcher::AttemptObserver AttemptText::Observer(const WorkerDispatch::Progress& progress,
                                                   const std::string& what,
                                                   std::function<void(const std::string&)> show)
{
    // The observer keeps its own copies of progress and what, because it can run after the
    // references passed in are gone.
    return [progress, what, show = std::move(show)](int attempt, TransferFailure lastFailure) {
        // The text is built at the attempt; the inner closure holds copies of show and text, so it
        // can outlive this observer.
        progress([show, text = Retrying(attempt, what, lastFailure)] { show(text); });
    };
}
