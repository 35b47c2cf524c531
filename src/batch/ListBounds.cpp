#include "ListBounds.h"

bool ListBounds::FitsPiece(long begin, long end)
{
    return end - begin <= static_cast<long>(PieceBytes);
}
