/*
 * Checks that a presentation object announces its changes with the new value and itself as sender,
 * and that a copy takes the fields but stands on its own. A recorder is registered on one object,
 * setters run, and the recorded lists are compared with the calls made.
 */
#include "orvogen/sdf/ConnectorTypeInfo.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using orvogen::observer::DataRole;
using orvogen::sdf::ConnectorTypeInfo;
using zeb::core::variant::Variant;

class InfoRecorder : public util::observer::Observer<DataRole, Variant> {
public:
    void on_notify(const DataRole& role, ObservableType* sender, const Variant& value) override {
        m_roles.push_back(role);
        m_senders.push_back(sender);
        m_values.push_back(value);
    }

    // The three lists grow together: index i in each belongs to the same notification.
    std::vector<DataRole> m_roles;
    std::vector<ObservableType*> m_senders;
    std::vector<Variant> m_values;
};

TEST(ConnectorTypeInfo, EverySetterButTheValueDisplayAnnouncesTheNewValue) {
    ConnectorTypeInfo info;
    InfoRecorder recorder;
    info.registerObserver(&recorder);

    info.setSide(2);
    info.setPosition(7);
    info.setVisible(false);
    info.setValueDisplayed(false);
    info.setDescription(util::XmlString("text"));
    // Setting a value already held is announced all the same. Of the six calls only
    // setValueDisplayed is silent, which leaves five entries.
    info.setVisible(false);

    EXPECT_EQ(recorder.m_roles,
              (std::vector<DataRole>{DataRole::ConnectorSideChanged, DataRole::ConnectorPositionChanged,
                                     DataRole::ConnectorHiddenChanged, DataRole::DescriptionChanged,
                                     DataRole::ConnectorHiddenChanged}));
    EXPECT_EQ(recorder.m_senders, std::vector<InfoRecorder::ObservableType*>(5, &info));
    // The side travels as int but the position as unsigned int, so each is read back with its own
    // type.
    EXPECT_EQ(recorder.m_values[0].get<int>(), 2);
    EXPECT_EQ(recorder.m_values[1].get<unsigned int>(), 7u);
    EXPECT_FALSE(recorder.m_values[2].get<bool>());
    EXPECT_EQ(recorder.m_values[3].get<std::string>(), "text");
    EXPECT_FALSE(info.isValueDisplayed());
}

TEST(ConnectorTypeInfo, ACopyTakesTheFieldsButNoObservers) {
    ConnectorTypeInfo info;
    info.setSide(4);
    info.setPosition(3);
    info.setVisible(false);
    info.setValueDisplayed(false);
    info.setDescription(util::XmlString("text"));
    InfoRecorder recorder;
    info.registerObserver(&recorder);

    ConnectorTypeInfo copy(info);
    // Changes only the copy: info keeps side 4, and its recorder, which was not carried over,
    // stays empty.
    copy.setSide(1);

    EXPECT_EQ(copy.getPosition(), 3u);
    EXPECT_FALSE(copy.isVisible());
    EXPECT_FALSE(copy.isValueDisplayed());
    EXPECT_EQ(copy.description(), util::XmlString("text"));
    EXPECT_EQ(info.getSide(), 4);
    EXPECT_TRUE(recorder.m_roles.empty());

    // The two share the text until one of them is given another.
    copy.setDescription(util::XmlString("other"));
    info.setDescription(util::XmlString("changed"));
    EXPECT_EQ(copy.description(), util::XmlString("other"));
    EXPECT_EQ(info.description(), util::XmlString("changed"));
    // A description that was never set has null text rather than an empty string.
    EXPECT_EQ(ConnectorTypeInfo().description().utf16(), nullptr);
}

} // namespace
