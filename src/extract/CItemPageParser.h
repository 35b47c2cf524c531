#pragma once

#include "AttributeBlockCutter.h"
#include "AttributeMapper.h"
#include "ItemBasicsParser.h"
#include "PropertyStringBuilder.h"
#include "SalePropertyReader.h"
#include "SkuCombiner.h"
#include "TemplateFiles.h"
#include "TemplateScanner.h"
#include "ValueIdCipher.h"

// Every extraction operation on an item page under the one name the dialogs and the row writer
// call them by. Each rule lives in the namespace of its own topic; this gathers them. There is no
// state: each operation takes the record, settings and caches it reads and writes as parameters.
// Fetching pages and files is not extraction: workers call PageFetcher for that.
namespace CItemPageParser {

using AttributeBlockCutter::CutMallAttributeBlock;
using AttributeBlockCutter::CutMarketAttributeBlock;
using AttributeBlockCutter::IsMallAddress;

using ItemBasicsParser::ApplyNamingRule;
using ItemBasicsParser::ExtractArchivedFields;
using ItemBasicsParser::ExtractPriceAndCategory;
using ItemBasicsParser::GetMainPictureName;
using ItemBasicsParser::GetMainPictureUrl;
using ItemBasicsParser::GetPrice;
using ItemBasicsParser::GetRawTitle;
using ItemBasicsParser::GetTitle;

using TemplateFiles::HasTemplateFile;
using TemplateFiles::LoadBrandFile;
using TemplateFiles::LoadTemplate;

using ValueIdCipher::DescrambleValueId;
using ValueIdCipher::ScrambleValueId;

using AttributeMapper::MapAttribute;
using AttributeMapper::MapBrand;
using AttributeMapper::MapNamedAttribute;

using TemplateScanner::ScanBlockByTemplate;
using TemplateScanner::ScanPageByTemplate;

using SalePropertyReader::ExtractSaleProperties;

using SkuCombiner::AppendSkuRecords;

using PropertyStringBuilder::BuildPropertyStrings;

} // namespace CItemPageParser
