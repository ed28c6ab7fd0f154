#pragma once

#include "util/DOMEntityResolver.h"

#include <memory>
#include <vector>
#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/validators/common/GrammarResolver.hpp>

namespace util {

// The schemas the parser has read, kept for the next documents: reading a
// schema costs more than validating most files against it. A kept grammar
// serves a document only where the document's own schema location resolves to
// the very file the grammar was read from, so a document that names another
// file of the same namespace is validated against that file, as without the
// cache. Such a parse leaves the cache disagreeing; the caller then empties it.
class SchemaGrammarCache : public xercesc::XMLGrammarPool {
public:
    explicit SchemaGrammarCache(DOMEntityResolver& resolver);
    ~SchemaGrammarCache() override;

    // Whether a parse since the last call met a document naming another file
    // for a kept namespace; forgets it.
    bool takeDisagreement();
    // Deletes the grammars replaced since the last clear; the parser must have
    // emptied the pool first.
    void releaseReplaced();

    bool cacheGrammar(xercesc::Grammar* grammar) override;
    xercesc::Grammar* retrieveGrammar(xercesc::XMLGrammarDescription* description) override;
    xercesc::Grammar* orphanGrammar(const XMLCh* namespaceKey) override;
    xercesc::RefHashTableOfEnumerator<xercesc::Grammar> getGrammarEnumerator() const override;
    bool clear() override;
    void lockPool() override;
    void unlockPool() override;
    xercesc::DTDGrammar* createDTDGrammar() override;
    xercesc::SchemaGrammar* createSchemaGrammar() override;
    xercesc::XMLDTDDescription* createDTDDescription(const XMLCh* systemId) override;
    xercesc::XMLSchemaDescription* createSchemaDescription(const XMLCh* targetNamespace) override;
    xercesc::XSModel* getXSModel(bool& changed) override;
    xercesc::XMLStringPool* getURIStringPool() override;
    void serializeGrammars(xercesc::BinOutputStream* stream) override;
    void deserializeGrammars(xercesc::BinInputStream* stream) override;

private:
    // Whether one of the document's locations resolves to the grammar's file.
    bool namesTheFileOf(const xercesc::XMLSchemaDescription& wanted, const xercesc::Grammar& kept);

    DOMEntityResolver& m_resolver;
    // The library's pool class is not installed; a resolver made without a
    // pool makes one and owns it.
    xercesc::GrammarResolver m_owner;
    xercesc::XMLGrammarPool& m_pool;
    std::vector<std::unique_ptr<xercesc::Grammar>> m_replaced;
    bool m_disagreed = false;
};

} // namespace util
