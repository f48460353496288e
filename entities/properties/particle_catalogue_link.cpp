// Storage of the particle catalogue link the particle properties resolve names through.
#include "entities/properties/particle_catalogue_link.hpp"

namespace {

ParticleCatalogueLink& particleLink() {
    static ParticleCatalogueLink link;
    return link;
}

} // namespace

void setParticleCatalogueLink(ParticleCatalogueLink link) {
    particleLink() = std::move(link);
}

const ParticleCatalogueLink& particleCatalogueLink() {
    return particleLink();
}
