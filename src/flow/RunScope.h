#pragma once

// What a download run downloads: the one item it was handed, or the batch from its entry on. It
// travels as it is from the window that asked for it to the run.
enum class RunScope
{
    Batch,
    SingleItem,
};
