#pragma once

#include "orvogen/expr/model/BooleanExpression.h"
#include "orvogen/expr/model/Parser.h"
#include "orvogen/sfc/SFCItem.h"
#include "util/XmlString.h"
#include "util/observer/Observer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::session {
class SerializationIdSession;
}

namespace orvogen::sfc {

class GuardScope;
class SFCSimple;

// A transition of a chart, guarded by a condition in the transition-condition
// language. The condition may name the output interfaces of the subprograms of
// the steps the transition leaves and the project's global variables; it is
// parsed when first needed and parsed anew after every change of its text, of
// the global variables or of those subprograms.
class SFCTransition final
    : public SFCItem,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    using ObservableType = SFCItem::ObservableType;

    // A free transition guarded by "false".
    static std::shared_ptr<SFCItem> create(Model* model);
    // Reads an md:sfcTransition element: the guard of md:guard, empty when absent.
    static std::shared_ptr<SFCItem>
    create(Model* model, const xercesc::DOMElement* element,
           const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session);
    ~SFCTransition() override;

    util::XmlString getExprStr() const;
    // Under the lock: stores the text, drops the parsed guard and announces
    // GuardChanged.
    void setExprStr(const util::XmlString& text);
    // setExprStr with the present text.
    void refresh();

    // The parsed guard over the variables of `scope`; empty when the transition
    // follows nothing, when interface names clash or one name has two types
    // (logged), or when the text is no condition over those variables (not
    // logged: see checkExpr). A parsed guard is kept until the next change; an
    // empty one is parsed again next time.
    std::shared_ptr<orvogen::expr::model::BooleanExpression> getExpr(const GuardScope& scope);
    // The same over the project's variables.
    std::shared_ptr<orvogen::expr::model::BooleanExpression> getExpr();
    // Why the guard gives no condition over the project's variables; empty when
    // it gives one, or when the transition follows nothing.
    std::string checkExpr();

    // "sfcitem_transition", made unique by the session.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
    // Global variables added, removed, renamed or retyped, and new subprograms
    // of the steps before: the guard is parsed anew.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    using SimpleSet = std::set<std::shared_ptr<SFCSimple>>;
    using VariableMaps =
        std::pair<orvogen::expr::model::Parser::VariableMap, orvogen::expr::model::Parser::VariableMap>;

    explicit SFCTransition(Model* model);

    // The global and the interface variables the guard may name; none when the
    // transition follows nothing, or when interface names clash or one name has
    // two types (`problem` says how).
    std::optional<VariableMaps> variables(const GuardScope& scope, std::string& problem);
    // The steps the transition leaves.
    SimpleSet getSFCSimples() const;
    // The last steps of the sequence that starts with `item`.
    static SimpleSet findLastItems(const std::shared_ptr<SFCItem>& item);
    static SimpleSet findLastItems(const std::set<std::shared_ptr<SFCItem>>& items);

    // The run's worker and the editing thread both read the text and fill the
    // parsed guard; the lock guards the three fields, never a parse.
    mutable std::mutex m_exprLock;
    util::XmlString m_exprStr;
    std::shared_ptr<orvogen::expr::model::BooleanExpression> m_expr;
    // Counts the changes of the text and of the variables it may name.
    std::uint64_t m_exprVersion = 0;
};

} // namespace orvogen::sfc
