/*
 * Holds a transition's guard as text and parses it on demand against the project's global
 * variables and the interfaces of the steps before the transition. The parsed guard is kept until
 * the text is set again or something it depends on changes; refresh() covers the second case by
 * setting the same text anew. m_exprLock protects the text, the parsed guard and a version number
 * that tells whether a parse is still current. Finding the preceding steps means walking back over
 * alternative constructs and into the branches of parallel ones.
 */
#include "orvogen/sfc/SFCTransition.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/ProjectGuardScope.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/Log.h"

namespace orvogen::sfc {

using orvogen::expr::model::Parser;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

// The chart must already belong to a project, as these observers are registered there. Each of the
// roles can change what a name in the guard refers to.
SFCTransition::SFCTransition(Model* model) : SFCItem(model) {
    for (const DataRole role : {DataRole::GlobalVariableAdded, DataRole::GlobalVariableRemoved,
                                DataRole::VariableRenamed, DataRole::TypeChanged})
        model->getProject()->registerObserver(role, this);
}

SFCTransition::~SFCTransition() = default;

std::shared_ptr<SFCItem> SFCTransition::create(Model* model) {
    const std::shared_ptr<SFCTransition> transition(new SFCTransition(model));
    // A new transition starts with a guard that parses but does not let the chart pass until it is
    // edited.
    transition->setExprStr(util::XmlString("false"));
    return transition;
}

std::shared_ptr<SFCItem>
SFCTransition::create(Model* model, const xercesc::DOMElement* element,
                      const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& /*session*/) {
    const std::shared_ptr<SFCTransition> transition(new SFCTransition(model));
    transition->setExprStr(orvogen::model::xml::attribute(element, "md:guard"));
    return transition;
}

// Returns a copy made under the lock, so the caller can use the text while another thread sets a
// new one.
util::XmlString SFCTransition::getExprStr() const {
    const std::lock_guard guard(m_exprLock);
    return m_exprStr;
}

void SFCTransition::setExprStr(const util::XmlString& text) {
    orvogen::model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    {
        // Text, parsed guard and version change together, or getExpr() could pair a new text with
        // an old guard. The block ends before notify(), so that an observer asking for the text or
        // the guard does not find m_exprLock still held.
        const std::lock_guard guard(m_exprLock);
        m_exprStr = text;
        m_expr.reset();
        ++m_exprVersion;
    }
    notify(DataRole::GuardChanged, this, Variant());
}

void SFCTransition::refresh() {
    setExprStr(getExprStr());
}

std::shared_ptr<orvogen::expr::model::BooleanExpression> SFCTransition::getExpr(const GuardScope& scope) {
    util::XmlString text;
    std::uint64_t version = 0;
    {
        const std::lock_guard guard(m_exprLock);
        // A kept guard is returned without looking at `scope`, which counts only when the text has
        // to be parsed.
        if (m_expr)
            return m_expr;
        text = m_exprStr;
        // Remembered to detect a change during parsing: if version 4 is read here and setExprStr()
        // makes it 5 meanwhile, the comparison below fails and the result is not kept.
        version = m_exprVersion;
    }
    std::string problem;
    const auto scopes = variables(scope, problem);
    // An empty problem means that the transition has nothing before it yet, which is no error and
    // is not logged. Callers get null in both cases.
    if (!scopes) {
        if (!problem.empty())
            orvoutil::Log::singleton() << orvoutil::Log::Error << problem << '\n';
        return nullptr;
    }
    const auto parsed = Parser::singleton().parseBooleanExpression(text, scopes->first, scopes->second, true);
    // Parsing runs outside the lock, so two threads may parse at once: the
    // first guard kept is the one every caller gets. A guard parsed from a text
    // or scope that changed meanwhile is handed back but not kept.
    const std::lock_guard guard(m_exprLock);
    if (m_expr)
        return m_expr;
    if (version == m_exprVersion)
        m_expr = parsed;
    return parsed;
}

std::shared_ptr<orvogen::expr::model::BooleanExpression> SFCTransition::getExpr() {
    return getExpr(ProjectGuardScope(*getModel()->getProject()));
}

// Checks the current text without storing a parsed guard. For a transition that has no place yet
// the result is an empty string.
std::string SFCTransition::checkExpr() {
    std::string problem;
    const auto scopes = variables(ProjectGuardScope(*getModel()->getProject()), problem);
    if (!scopes)
        return problem;
    return Parser::singleton().diagnoseBooleanExpression(getExprStr(), scopes->first, scopes->second);
}

// Collects the names a guard may use. Without a preceding item, or directly under an alternative
// construct that nothing precedes, the result is empty and so is `problem`; clashing interfaces
// give an empty result with `problem` set.
std::optional<SFCTransition::VariableMaps> SFCTransition::variables(const GuardScope& scope,
                                                                    std::string& problem) {
    const std::shared_ptr<SFCItem> prev = getPrev();
    if (!prev || (dynamic_cast<SFCAlternative*>(prev.get()) && !prev->getPrev()))
        return std::nullopt;
    Parser::VariableMap interfaces;
    try {
        for (const std::shared_ptr<SFCSimple>& step : getSFCSimples()) {
            // Giving the step another subprogram changes the names available here, so the
            // transition has to hear of it. This is what brings StepProgramChanged to on_notify().
            step->registerObserver(DataRole::StepProgramChanged, this);
            if (const auto subprogram = step->getSDFModel())
                scope.addInterfaceVariables(subprogram, interfaces);
        }
    } catch (const orvogen::InterfaceNotUniqueException& exception) {
        problem = exception.what();
        return std::nullopt;
    } catch (const orvogen::InterfaceTypeMismatchException& exception) {
        problem = exception.what();
        return std::nullopt;
    }
    return VariableMaps(scope.globalVariables(), std::move(interfaces));
}

// Finds the steps that this transition leaves. A transition that opens a branch has the
// alternative construct as its previous item, so the loop goes on to what stands before the
// construct, through several if they are nested. After a parallel construct the last steps of its
// branches count, not the construct itself.
SFCTransition::SimpleSet SFCTransition::getSFCSimples() const {
    std::shared_ptr<SFCItem> prev = getPrev();
    while (dynamic_cast<SFCAlternative*>(prev.get()))
        prev = prev->getPrev();
    if (const auto* parallel = dynamic_cast<SFCParallel*>(prev.get()))
        return findLastItems(
            std::set<std::shared_ptr<SFCItem>>(parallel->getStartItemsBegin(), parallel->getStartItemsEnd()));
    if (auto step = std::dynamic_pointer_cast<SFCSimple>(prev))
        return {step};
    return {};
}

// `item` must not be null. A branch that ends with a jump contributes no step.
SFCTransition::SimpleSet SFCTransition::findLastItems(const std::shared_ptr<SFCItem>& item) {
    std::shared_ptr<SFCItem> last = item;
    while (last->getNext())
        last = last->getNext();
    if (auto step = std::dynamic_pointer_cast<SFCSimple>(last))
        return {step};
    if (const auto* parallel = dynamic_cast<SFCParallel*>(last.get())) {
        std::set<std::shared_ptr<SFCItem>> steps;
        for (auto entry = parallel->getStartItemsBegin(); entry != parallel->getStartItemsEnd(); ++entry) {
            if (dynamic_cast<SFCSimple*>(entry->get()))
                steps.insert(*entry);
        }
        return findLastItems(steps);
    }
    return {};
}

SFCTransition::SimpleSet SFCTransition::findLastItems(const std::set<std::shared_ptr<SFCItem>>& items) {
    SimpleSet steps;
    for (const std::shared_ptr<SFCItem>& item : items)
        steps.merge(findLastItems(item));
    return steps;
}

const std::string&
SFCTransition::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addSFCItem(this, std::string("transition"), true, true);
}

void SFCTransition::acceptGenerator(orvoutil::gen::Generator& generator) {
    gen::sfcVisitor(generator).visitSFCTransition(std::static_pointer_cast<SFCTransition>(getPtr()));
}

// The first four roles come from the project, the last from steps registered in variables(). All
// are handled alike, so the sender does not matter.
void SFCTransition::on_notify(const DataRole& role, ObservableType* /*sender*/, const Variant& /*value*/) {
    switch (role) {
    case DataRole::GlobalVariableAdded:
    case DataRole::GlobalVariableRemoved:
    case DataRole::VariableRenamed:
    case DataRole::TypeChanged:
    case DataRole::StepProgramChanged:
        refresh();
        break;
    default:
        break;
    }
}

} // namespace orvogen::sfc
