#pragma once

#include "platform/TransferFailure.h"

#include <string>

// The status texts both download flows show of an item and its pictures, each written once.
// Texts are GBK.
namespace DownloadTexts {

// "正在下载" and the item's title.
std::string Downloading(const std::string& title);
// What the attempts at the item page name: "打开宝贝页面".
std::string ItemPage();
// "打开宝贝成功".
std::string ItemOpened();
// "打开宝贝失败", with the reason when the page was refused for what it is.
std::string ItemNotOpened(TransferFailure failure = TransferFailure::None);

// What the attempts at the main picture name: "下载宝贝图片".
std::string MainPicture();
// "下载宝贝图片成功", or "下载宝贝图片失败" with the reason of a refusal.
std::string MainPictureOutcome(TransferFailure failure);

// What the attempts at a description picture name: "下载描述图片" and its name.
std::string DescriptionPicture(const std::string& shownName);
// "下载描述图片NAME成功", or "下载描述图片NAME失败" with the reason of a refusal.
std::string DescriptionPictureOutcome(const std::string& shownName, TransferFailure failure);

} // namespace DownloadTexts
