/*
 * Reads the promotion feed with pugixml, where a missing element acts as an empty node, so a feed
 * without GAME or INTER gives three empty texts.
 */
#include "screens/promotion/promoFeed.h"

#include <pugixml.hpp>

#include "screens/promotion/xmlText.h"

namespace curavel {

promoFeed parsePromoFeed(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) return {};
    auto inter = doc.document_element().child("GAME").child("INTER");
    return {xmlText(inter, "app"), xmlText(inter, "link"), xmlText(inter, "appID")};
}

}  // namespace curavel
