#include "PropertyStringBuilder.h"

void PropertyStringBuilder::BuildPropertyStrings(int, std::string&, std::string&, std::string&,
                                                 std::string&, std::string&, std::string,
                                                 std::string&, const ItemRecord&,
                                                 const PublishSettings&, PropertyState&) const
{
}
