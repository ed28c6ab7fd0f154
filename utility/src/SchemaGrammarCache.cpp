#include "SchemaGrammarCache.h"

#include <xercesc/framework/XMLSchemaDescription.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/common/Grammar.hpp>

namespace util {

SchemaGrammarCache::SchemaGrammarCache(DOMEntityResolver& resolver)
    : m_resolver(resolver), m_owner(nullptr), m_pool(*m_owner.getGrammarPool()) {}

SchemaGrammarCache::~SchemaGrammarCache() = default;

bool SchemaGrammarCache::takeDisagreement() {
    const bool disagreed = m_disagreed;
    m_disagreed = false;
    return disagreed;
}

void SchemaGrammarCache::releaseReplaced() {
    m_replaced.clear();
}

bool SchemaGrammarCache::namesTheFileOf(const xercesc::XMLSchemaDescription& wanted, const xercesc::Grammar& kept) {
    const auto* keptFrom = static_cast<const xercesc::XMLSchemaDescription*>(kept.getGrammarDescription());
    const xercesc::RefArrayVectorOf<XMLCh>* locations = wanted.getLocationHints();
    const xercesc::RefArrayVectorOf<XMLCh>* files = keptFrom->getLocationHints();
    for (XMLSize_t location = 0; location < locations->size(); ++location) {
        const std::unique_ptr<xercesc::InputSource> source(
            m_resolver.resolveEntity(nullptr, locations->elementAt(location)));
        if (!source)
            continue;
        for (XMLSize_t file = 0; file < files->size(); ++file)
            if (xercesc::XMLString::equals(source->getSystemId(), files->elementAt(file)))
                return true;
    }
    return false;
}

bool SchemaGrammarCache::cacheGrammar(xercesc::Grammar* grammar) {
    if (m_pool.cacheGrammar(grammar))
        return true;
    // Another file of a kept namespace: the kept grammar may still be in use
    // by this parse, so it lives until the cache is emptied.
    xercesc::Grammar* kept = m_pool.orphanGrammar(grammar->getGrammarDescription()->getGrammarKey());
    if (!kept)
        return false;
    m_replaced.emplace_back(kept);
    m_disagreed = true;
    return m_pool.cacheGrammar(grammar);
}

xercesc::Grammar* SchemaGrammarCache::retrieveGrammar(xercesc::XMLGrammarDescription* description) {
    xercesc::Grammar* kept = m_pool.retrieveGrammar(description);
    if (!kept || description->getGrammarType() != xercesc::Grammar::SchemaGrammarType ||
        kept->getGrammarType() != xercesc::Grammar::SchemaGrammarType)
        return kept;
    const auto& wanted = *static_cast<const xercesc::XMLSchemaDescription*>(description);
    // A look-up by namespace alone, from within the schemas already read.
    if (!wanted.getLocationHints() || wanted.getLocationHints()->size() == 0)
        return kept;
    if (namesTheFileOf(wanted, *kept))
        return kept;
    m_disagreed = true;
    return nullptr;
}

xercesc::Grammar* SchemaGrammarCache::orphanGrammar(const XMLCh* namespaceKey) {
    return m_pool.orphanGrammar(namespaceKey);
}

xercesc::RefHashTableOfEnumerator<xercesc::Grammar> SchemaGrammarCache::getGrammarEnumerator() const {
    return m_pool.getGrammarEnumerator();
}

bool SchemaGrammarCache::clear() {
    return m_pool.clear();
}

void SchemaGrammarCache::lockPool() {
    m_pool.lockPool();
}

void SchemaGrammarCache::unlockPool() {
    m_pool.unlockPool();
}

xercesc::DTDGrammar* SchemaGrammarCache::createDTDGrammar() {
    return m_pool.createDTDGrammar();
}

xercesc::SchemaGrammar* SchemaGrammarCache::createSchemaGrammar() {
    return m_pool.createSchemaGrammar();
}

xercesc::XMLDTDDescription* SchemaGrammarCache::createDTDDescription(const XMLCh* systemId) {
    return m_pool.createDTDDescription(systemId);
}

xercesc::XMLSchemaDescription* SchemaGrammarCache::createSchemaDescription(const XMLCh* targetNamespace) {
    return m_pool.createSchemaDescription(targetNamespace);
}

xercesc::XSModel* SchemaGrammarCache::getXSModel(bool& changed) {
    return m_pool.getXSModel(changed);
}

xercesc::XMLStringPool* SchemaGrammarCache::getURIStringPool() {
    return m_pool.getURIStringPool();
}

void SchemaGrammarCache::serializeGrammars(xercesc::BinOutputStream* stream) {
    m_pool.serializeGrammars(stream);
}

void SchemaGrammarCache::deserializeGrammars(xercesc::BinInputStream* stream) {
    m_pool.deserializeGrammars(stream);
}

} // namespace util
