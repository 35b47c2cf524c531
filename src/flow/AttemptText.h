#pragma once

#include "flow/WorkerDispatch.h"
#include "platform/PageFetcher.h"
#include "platform/TransferFailure.h"

#include <functional>
#include <string>

// The status texts of a transfer that is tried again, so that a seller sees every attempt and
// what went wrong with the one before instead of a status that stands still. Texts are GBK.
namespace AttemptText {

// Why an attempt failed, in a few words.
std::string Reason(TransferFailure failure);

// "(内容太大)" after the failure text of an answer refused for what it is, which is not asked
// for again; empty for any other failure.
std::string Refusal(TransferFailure failure);

// "第3次尝试打开宝贝页面(上次失败: 连接被拒绝)" for attempt 3 at what (GBK) "打开宝贝页面".
std::string Retrying(int attempt, const std::string& what, TransferFailure lastFailure);

// For a job of a worker dispatch: every further attempt at what goes through progress to show,
// which runs on the flow's thread.
PageFetcher::AttemptObserver Observer(const WorkerDispatch::Progress& progress,
                                      const std::string& what,
                                      std::function<void(const std::string& text)> show);

} // namespace AttemptText
