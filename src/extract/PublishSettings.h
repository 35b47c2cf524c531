#pragma once

#include <array>
#include <cstddef>
#include <string>

// The publishing settings that shape every row: 25 text fields in the order of "set.txt".
// Flags are "T" (on) or "F" (off, as is an empty flag); the two choices hold "0" or "1".
struct PublishSettings
{
    enum Field : std::size_t
    {
        Unused1, // always written empty
        Unused2, // not used; written back as read
        SkuQuantity,
        TotalQuantity,
        ValidityChoice,
        FreightPayer,
        Unused7, // not used; written back as read
        EmsFee,
        ExpressFee,
        MailFee,
        Province,
        City,
        PricePercent,
        NameMode,
        PrefixOn,
        PrefixText,
        SuffixOn,
        SuffixText,
        InvoiceOn,
        WarrantyOn,
        AutoRelistOn,
        ShopWindowOn,
        FindText,
        ReplaceText,
        PostageTemplateOn,
        FieldCount
    };

    std::array<std::string, FieldCount> Fields;

    const std::string& operator[](Field field) const { return Fields[field]; }
    std::string& operator[](Field field) { return Fields[field]; }

    // A flag is on only when it holds exactly "T".
    bool IsOn(Field field) const { return Fields[field] == "T"; }
};
