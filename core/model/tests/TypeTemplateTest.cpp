/*
 * Checks how a TypeTemplate stands in for one of the types it offers: selecting, refusing,
 * notifying, intersecting, cloning, casting, visiting and comparing. The fixture registers four
 * primitive types in the process-wide TypeRegistry and lets template "T" offer two of them, int16
 * and float. A selection is made by id, and from then on the template answers with the id, name
 * and instances of the selected type. Passing true to getId() or getXmlId() asks for the
 * template's own identity instead. Selections are announced to observers, which a recorder
 * collects.
 */
#include "orvogen/model/TypeTemplate.h"

#include "ModelTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

using orvogen::model::PrimitiveType;
using orvogen::model::Type;
using orvogen::model::TypeRegistry;
using orvogen::model::TypeTemplate;
using orvogen::observer::DataRole;
using Variant = zeb::core::variant::Variant;
using TypeId = util::UniqueId<Type>;
using Observable = util::observer::Observable<DataRole, Variant>;

// Reads each value as a type id, so it suits only notifications that carry one, as TypeChanged
// does.
class TypeChangeRecorder : public util::observer::Observer<DataRole, Variant> {
public:
    void on_notify(const DataRole& role, Observable* sender, const Variant& value) override {
        calls.push_back({role, sender, value.get<TypeId>()});
    }
    struct Call {
        DataRole role;
        // Kept only to compare addresses with the template; the recorder does not own the sender.
        Observable* sender;
        TypeId id;
    };
    std::vector<Call> calls;
};

// Templates resolve their specializations through the process-wide table.
class TypeTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // init() is enough here, as these tests define no groups. The types must be registered
        // before a template can resolve a specialization id to a type.
        TypeRegistry::init();
        for (const auto& type : {m_int8, m_int16, m_float, m_bool})
            TypeRegistry::singleton().addType(type->getId(true), type->getXmlId(true), type);
        // int8 and bool are registered but not offered, so the tests have known types which the
        // template must refuse.
        m_template->addSpecialization(m_int16->getId(false));
        m_template->addSpecialization(m_float->getId(false));
    }
    void TearDown() override { TypeRegistry::init(); }

    // The arguments are name, width in bits, signedness and default value.
    const std::shared_ptr<PrimitiveType> m_int8 = PrimitiveType::create("int8", 8, true, "1");
    const std::shared_ptr<PrimitiveType> m_int16 = PrimitiveType::create("int16", 16, true, "2");
    const std::shared_ptr<PrimitiveType> m_float = PrimitiveType::create("float", 32, true, "3");
    const std::shared_ptr<PrimitiveType> m_bool = PrimitiveType::create("bool", 8, false, "false");
    const std::shared_ptr<TypeTemplate> m_template =
        std::static_pointer_cast<TypeTemplate>(TypeTemplate::create("T"));
};

TEST_F(TypeTemplates, StandsForItsCurrentSpecialization) {
    // Without a selection both forms give the template's own id, and createInstance() yields an
    // empty value because there is no type to read the text.
    EXPECT_EQ(m_template->getId(false), m_template->getId(true));
    EXPECT_EQ(m_template->getXmlId(false).toStdString(), "T");
    EXPECT_TRUE(m_template->createInstance(util::XmlString("5")).isEmpty());

    m_template->setCurrentSpecializationId(m_float->getId(false));
    EXPECT_EQ(m_template->getId(false), m_float->getId(true));
    EXPECT_EQ(m_template->getXmlId(false).toStdString(), "float");
    // The template's own id and name do not change with the selection, which is why maps register
    // it under the true forms.
    EXPECT_NE(m_template->getId(true), m_float->getId(true));
    EXPECT_EQ(m_template->getXmlId(true).toStdString(), "T");
    // Equality also goes by what the template currently stands for, although the two objects
    // differ.
    EXPECT_TRUE(*m_template == *m_float);
    EXPECT_EQ(m_template->getCurrentSpecializationType(), m_float);
    EXPECT_EQ(m_template->createInstance(util::XmlString("2.5")).get<float>(), 2.5f);
}

TEST_F(TypeTemplates, NotifiesEverySelectionEvenOfTheSameType) {
    TypeChangeRecorder recorder;
    m_template->registerObserver(DataRole::TypeChanged, &recorder);
    m_template->setCurrentSpecializationId(m_int16->getId(false));
    // Selecting int16 again is not filtered out: two calls give two notifications with the same
    // id.
    m_template->setCurrentSpecializationId(m_int16->getId(false));
    ASSERT_EQ(recorder.calls.size(), 2u);
    for (const auto& call : recorder.calls) {
        EXPECT_EQ(call.role, DataRole::TypeChanged);
        // The recorder gets the Observable base, so the template's pointer is converted to that
        // base before the addresses are compared.
        EXPECT_EQ(call.sender, static_cast<Observable*>(m_template.get()));
        EXPECT_EQ(call.id, m_int16->getId(false));
    }
}

TEST_F(TypeTemplates, RefusesASpecializationItDoesNotOffer) {
    m_template->setCurrentSpecializationId(m_int16->getId(false));
    TypeChangeRecorder recorder;
    // Registered without a role, to hear any notification, and only after the valid selection, so
    // that even a single recorded call would come from the refused one.
    m_template->registerObserver(&recorder);
    try {
        m_template->setCurrentSpecializationId(m_bool->getId(false));
        FAIL() << "no exception";
    } catch (const orvogen::InvalidTypeSpecializationException& error) {
        // The message gives the refused type by id, but the template and its default type by name.
        // No default was set here; int16 is both the first type added and the current selection.
        EXPECT_EQ(std::string(error.what()),
                  "Unsupported specialization " + m_bool->getId(false).toString() +
                      " requested for type template \"T\" (default type is \"int16\")!");
    }
    // A refused selection leaves the earlier one in place and notifies nobody.
    EXPECT_EQ(m_template->getCurrentSpecializationId(), m_int16->getId(false));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(TypeTemplates, IntersectsSpecializations) {
    const auto other = std::static_pointer_cast<TypeTemplate>(TypeTemplate::create("U"));
    other->addSpecialization(m_float->getId(false));
    other->addSpecialization(m_bool->getId(false));

    // A plain type counts as a set holding just itself. Two templates share what both offer: int16
    // and float against float and bool leaves float.
    EXPECT_EQ(m_template->specializationIntersection(m_float),
              Type::SpecializationSet{m_float->getId(false)});
    EXPECT_TRUE(m_template->specializationIntersection(m_bool).empty());
    EXPECT_EQ(m_template->specializationIntersection(other), Type::SpecializationSet{m_float->getId(false)});
    EXPECT_EQ(m_float->specializationIntersection(m_template),
              Type::SpecializationSet{m_float->getId(false)});
}

TEST_F(TypeTemplates, ClonesAreIndependent) {
    m_template->setCurrentSpecializationId(m_int16->getId(false));
    m_template->setDefaultSpecializationId(m_int16->getId(false));
    TypeChangeRecorder recorder;
    m_template->registerObserver(&recorder);

    const auto copy = std::dynamic_pointer_cast<TypeTemplate>(m_template->clone());
    ASSERT_TRUE(copy);
    // The clone gets an id of its own but keeps the name, the default and the offered types.
    EXPECT_NE(copy->getId(true), m_template->getId(true));
    EXPECT_EQ(copy->getXmlId(true).toStdString(), "T");
    EXPECT_EQ(copy->getDefaultSpecializationId(), m_int16->getId(false));
    EXPECT_EQ(std::vector(copy->getSpecializationsBegin(), copy->getSpecializationsEnd()),
              (std::vector{m_int16->getId(false), m_float->getId(false)}));

    // A selection in the clone neither changes the original nor reaches its observer, so observers
    // are not taken over by cloning.
    copy->setCurrentSpecializationId(m_float->getId(false));
    EXPECT_EQ(m_template->getCurrentSpecializationId(), m_int16->getId(false));
    EXPECT_TRUE(recorder.calls.empty());
}

// The cheap cast answers as dynamic_cast does, also for types made in the
// library and asked about here.
TEST_F(TypeTemplates, AreTheTypesTheCastToATemplateFinds) {
    const std::shared_ptr<Type> clone = m_template->clone();
    // Covers plain types, templates made directly and by cloning, and null, for which both casts
    // give null.
    for (const std::shared_ptr<Type>& type : std::vector<std::shared_ptr<Type>>{
             m_int8, m_bool, m_template, clone, TypeTemplate::create("U"), nullptr}) {
        const Type* plain = type.get();
        EXPECT_EQ(orvogen::model::asTypeTemplate(plain), dynamic_cast<const TypeTemplate*>(plain));
        EXPECT_EQ(orvogen::model::isTypeTemplate(plain), dynamic_cast<const TypeTemplate*>(plain) != nullptr);
        EXPECT_EQ(orvogen::model::asTypeTemplate(type), std::dynamic_pointer_cast<TypeTemplate>(type));
    }
}

TEST_F(TypeTemplates, AcceptsOnlyGenericVisitors) {
    // A generator is accepted only if it is a GenericVisitor too, so the collector derives from
    // both.
    struct Collector : orvoutil::gen::Generator, orvogen::gen::GenericVisitor {
        void visitType(std::shared_ptr<Type> type) override { visited = type; }
        std::shared_ptr<Type> visited;
    } collector;
    m_template->acceptGenerator(collector);
    EXPECT_EQ(collector.visited, m_template);

    orvoutil::gen::Generator plain;
    EXPECT_THROW(m_template->acceptGenerator(plain), orvogen::gen::NoGenericVisitor);
}

// Type maps compare and order by what their types currently stand for.
TEST_F(TypeTemplates, TypeMapsOrderByCurrentSpecializations) {
    const auto second = std::static_pointer_cast<TypeTemplate>(TypeTemplate::create("S"));
    second->addSpecialization(m_int8->getId(false));
    second->addSpecialization(m_bool->getId(false));
    m_template->setCurrentSpecializationId(m_int16->getId(false));
    second->setCurrentSpecializationId(m_int8->getId(false));

    TypeRegistry mine;
    TypeRegistry theirs;
    // Registers under the own ids and names, which stay valid when a test later selects another
    // specialization.
    const auto fill = [](TypeRegistry& map, const std::shared_ptr<Type>& first,
                         const std::shared_ptr<Type>& other) {
        map.addType(first->getId(true), first->getXmlId(true), first);
        map.addType(other->getId(true), other->getXmlId(true), other);
    };
    const auto theirT = std::static_pointer_cast<TypeTemplate>(m_template->clone());
    const auto theirS = std::static_pointer_cast<TypeTemplate>(second->clone());
    fill(mine, m_template, second);
    fill(theirs, theirT, theirS);

    // Different objects under the ids: not equal, whatever they stand for.
    EXPECT_FALSE(mine == theirs);
    // Neither map is less although they are unequal, because the clones have the same names and
    // selections. Neither-less must therefore not be read as equal.
    EXPECT_FALSE(mine < theirs);
    EXPECT_FALSE(theirs < mine);

    // "S" comes first by name: its specialization decides before "T"'s does.
    theirS->setCurrentSpecializationId(m_bool->getId(false));
    // Now int8 stands against bool for "S". The order does not go by the names of the
    // specializations, where "bool" would come first.
    theirT->setCurrentSpecializationId(m_float->getId(false));
    EXPECT_TRUE(mine < theirs);
    EXPECT_FALSE(theirs < mine);

    TypeRegistry same;
    fill(same, m_template, second);
    // Both maps hold the same objects, so a new selection changes both alike and they stay equal.
    EXPECT_TRUE(mine == same);
    EXPECT_FALSE(mine != same);
    second->setCurrentSpecializationId(m_bool->getId(false));
    EXPECT_TRUE(mine == same);

    TypeRegistry smaller;
    smaller.addType(m_bool->getId(true), m_bool->getXmlId(true), m_bool);
    // The map with one entry ranks before the one with two.
    EXPECT_TRUE(smaller < mine);
    EXPECT_FALSE(mine < smaller);
}

} // namespace
