#pragma once

#include "PageFetcher.h"

// Carries every fetch and extraction operation on an item page. It holds no data: each
// operation takes the record and settings it reads and writes as parameters, so any instance
// serves any caller and every worker thread may make its own.
class CItemPageParser : public PageFetcher
{
public:
    virtual ~CItemPageParser() = default;
};
