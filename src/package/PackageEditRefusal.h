#pragma once

#include "PackageRowEdit.h"

#include <QString>

// What "查看数据包" tells the seller when a change of titles or prices was not made, in the
// engine's words where it has them.
namespace PackageEditRefusal {

// The kind of change that was asked: an undo is refused in words of its own.
enum class Change
{
    Title,
    Replace,
    Price,
    Undo,
};

// The message for the outcome; empty when everything asked was done.
QString Text(const PackageRowEdit::Result& result, Change change);

} // namespace PackageEditRefusal
