#pragma once

#include <QByteArrayView>
#include <cstdint>

// Every token name any page knows. A page writer answers the ones it knows; the rest write nothing.
enum class StyleToken : std::uint8_t {
    // company values, shared by most pages
    CompanyName,
    Address1,
    Address2,
    City,
    State,
    Zip,
    Phone,
    Email,
    Logo,
    ImagePath,
    // page image, colours, sound
    Image,
    ImageFileName,
    Back,
    Text,
    Link,
    Vlink,
    Sound,
    // framing pages
    Toolbar,
    Selections,
    Body,
    Url,
    Framing2,
    // home body page
    Title,
    MetaDesc,
    MetaKey,
    Description,
    CatLink, // "cat:" + name, matched on the token as written
    ItemLink, // "item:" + number, likewise
    // toolbar
    Search,
    TopOfStore,
    Cashier,
    Coinfo,
    Mall,
    // category and item pages
    ReturnToParent,
    Parent,
    CatName,
    ReturnPolicy,
    CgiRunPath,
    ScriptPath,
    OrderFld1,
    OrderFld2,
    OrderFld3,
    OrderFld4,
    OrderFld5,
    CartType,
    Price,
    UrlPrice,
    Retail,
    ThumbHeight,
    ThumbWidth,
    ItemNum,
    UrlItemNum,
    ItemName,
    UrlItemName,
    ShipClass,
    Udf1,
    Udf2,
    Udf3,
    Udf4,
    Udf5,
    Unknown
};

// The token for a token text as written between its bars: lower-cased and matched exactly, then the link
// forms. Unknown when no page knows it.
StyleToken styleTokenFor(QByteArrayView written);
