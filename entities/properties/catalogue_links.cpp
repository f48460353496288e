// Storage of the catalogue links the asset properties resolve names through.
#include "entities/properties/particle_catalogue_link.hpp"
#include "entities/properties/skin_catalogue_link.hpp"

namespace {

// A function-local static is built on first use, so setting or reading a link works even during
// static initialisation of other files.
SkinCatalogueLink& skinLink() {
    static SkinCatalogueLink link;
    return link;
}

ParticleCatalogueLink& particleLink() {
    static ParticleCatalogueLink link;
    return link;
}

} // namespace

void setSkinCatalogueLink(SkinCatalogueLink link) {
    skinLink() = std::move(link);
}

// Refers to the stored object itself, so a later set shows through references already held.
const SkinCatalogueLink& skinCatalogueLink() {
    return skinLink();
}

void setParticleCatalogueLink(ParticleCatalogueLink link) {
    particleLink() = std::move(link);
}

const ParticleCatalogueLink& particleCatalogueLink() {
    return particleLink();
}
