/*
 * Maps a token's text, as written between bars, to its StyleToken. Names are matched without
 * regard to case against one table, which is built on first use. Text not in the table is checked
 * for the "cat:" and "item:" link prefixes. Anything else is Unknown, and compile drops it.
 */
#include "generator/StyleToken.h"

#include <QByteArray>
#include <QHash>

namespace {

const QHash<QByteArray, StyleToken>& tokenNames()
{
    // A function-local static, built once on first call. Keys are lower-case and matched whole, so
    // "image" and "imagefilename" cannot be confused.
    static const QHash<QByteArray, StyleToken> names = {
        {"companyname", StyleToken::CompanyName},
        {"address1", StyleToken::Address1},
        {"address2", StyleToken::Address2},
        {"city", StyleToken::City},
        {"state", StyleToken::State},
        {"zip", StyleToken::Zip},
        {"phone", StyleToken::Phone},
        {"email", StyleToken::Email},
        {"logo", StyleToken::Logo},
        {"imagepath", StyleToken::ImagePath},
        {"image", StyleToken::Image},
        {"imagefilename", StyleToken::ImageFileName},
        {"back", StyleToken::Back},
        {"text", StyleToken::Text},
        {"link", StyleToken::Link},
        {"vlink", StyleToken::Vlink},
        {"sound", StyleToken::Sound},
        {"toolbar", StyleToken::Toolbar},
        {"selections", StyleToken::Selections},
        {"body", StyleToken::Body},
        {"url", StyleToken::Url},
        {"framing2", StyleToken::Framing2},
        {"title", StyleToken::Title},
        {"metadesc", StyleToken::MetaDesc},
        {"metakey", StyleToken::MetaKey},
        {"description", StyleToken::Description},
        {"search", StyleToken::Search},
        {"topofstore", StyleToken::TopOfStore},
        {"cashier", StyleToken::Cashier},
        {"coinfo", StyleToken::Coinfo},
        {"mall", StyleToken::Mall},
        {"returntoparent", StyleToken::ReturnToParent},
        {"parent", StyleToken::Parent},
        {"catname", StyleToken::CatName},
        {"returnpolicy", StyleToken::ReturnPolicy},
        {"cgirunpath", StyleToken::CgiRunPath},
        {"scriptpath", StyleToken::ScriptPath},
        {"orderfld1", StyleToken::OrderFld1},
        {"orderfld2", StyleToken::OrderFld2},
        {"orderfld3", StyleToken::OrderFld3},
        {"orderfld4", StyleToken::OrderFld4},
        {"orderfld5", StyleToken::OrderFld5},
        {"carttype", StyleToken::CartType},
        {"price", StyleToken::Price},
        {"url_price", StyleToken::UrlPrice},
        {"retail", StyleToken::Retail},
        {"thumbheight", StyleToken::ThumbHeight},
        {"thumbwidth", StyleToken::ThumbWidth},
        {"itemnum", StyleToken::ItemNum},
        {"url_itemnum", StyleToken::UrlItemNum},
        {"itemname", StyleToken::ItemName},
        {"url_itemname", StyleToken::UrlItemName},
        {"shipclass", StyleToken::ShipClass},
        {"udf1", StyleToken::Udf1},
        {"udf2", StyleToken::Udf2},
        {"udf3", StyleToken::Udf3},
        {"udf4", StyleToken::Udf4},
        {"udf5", StyleToken::Udf5},
    };
    return names;
}

} // namespace

StyleToken styleTokenFor(QByteArrayView written)
{
    // Only ASCII letters can match a name, so byte-wise lower-casing is enough and leaves other bytes alone.
    const QByteArray lower = written.toByteArray().toLower();
    // Example: "CompanyName" lowers to "companyname" and yields CompanyName.
    const auto found = tokenNames().constFind(lower);
    if (found != tokenNames().cend())
        return *found;
    // The link forms keep the letter case of their prefix as written.
    if (written.size() > 4 && written.startsWith("cat:"))
        return StyleToken::CatLink;
    // Example: "item:A12" yields ItemLink; compile keeps "A12" as its link name.
    if (written.size() > 4 && written.startsWith("item:"))
        return StyleToken::ItemLink;
    // compile drops an Unknown token and joins the text on either side of it.
    return StyleToken::Unknown;
}
