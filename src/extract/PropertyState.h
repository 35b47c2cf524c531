#pragma once

#include "SaleValueTables.h"
#include "TemplateCaches.h"

// What the property strings of a row read and keep between calls: the template and brand caches
// (kept across items) and the sale value tables (rebuilt for every item). Owned by the main frame.
struct PropertyState
{
    TemplateCaches Caches;
    SaleValueTables SaleValues;
};
