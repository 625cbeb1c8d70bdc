/*
 * Turns the text of a more-games list into six slots, and tells whether at least one of them can
 * be shown.
 */
#include "screens/moregames/moreGamesList.h"

#include <pugixml.hpp>

#include "screens/promotion/xmlText.h"

namespace curavel {

bool moreGamesList::usable() const {
    for (auto& s : slots)
        if (s) return true;
    return false;
}

moreGamesList parseMoreGames(std::string_view xml) {
    moreGamesList list;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) return list;
    int i = 0;
    for (auto game : doc.document_element().child("GAME").children()) {
        if (game.type() != pugi::node_element) continue;
        if (i == moreGamesList::kSlots) break;
        moreGame g{xmlText(game, "name"), xmlText(game, "link"), xmlText(game, "icon")};
        // The counter moves on even when this child is left out, so a nameless second game empties
        // slot 1 and the third still lands in slot 2.
        if (!g.name.empty() && !g.link.empty()) list.slots[std::size_t(i)] = std::move(g);
        ++i;
    }
    return list;
}

}  // namespace curavel
