#pragma once

#include "AttributeBlockCutter.h"
#include "AttributeMapper.h"
#include "ItemBasicsParser.h"
#include "PageFetcher.h"
#include "PropertyStringBuilder.h"
#include "SalePropertyReader.h"
#include "SkuCombiner.h"
#include "TemplateFiles.h"
#include "TemplateScanner.h"
#include "ValueIdCipher.h"

// Carries every fetch and extraction operation on an item page. It holds no data: each
// operation takes the record and settings it reads and writes as parameters, so any instance
// serves any caller and every worker thread may make its own.
class CItemPageParser : public PageFetcher,
                        public ItemBasicsParser,
                        public TemplateFiles,
                        public ValueIdCipher,
                        public AttributeMapper,
                        public TemplateScanner,
                        public AttributeBlockCutter,
                        public SalePropertyReader,
                        public SkuCombiner,
                        public PropertyStringBuilder
{
public:
    virtual ~CItemPageParser() = default;
};
