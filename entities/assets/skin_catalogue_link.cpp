// Storage of the skin catalogue link the skin properties resolve names through.
#include "entities/assets/skin_catalogue_link.hpp"

#include <utility>

namespace {

SkinCatalogueLink& skinLink() {
    static SkinCatalogueLink link;
    return link;
}

} // namespace

void setSkinCatalogueLink(SkinCatalogueLink link) {
    skinLink() = std::move(link);
}

const SkinCatalogueLink& skinCatalogueLink() {
    return skinLink();
}
