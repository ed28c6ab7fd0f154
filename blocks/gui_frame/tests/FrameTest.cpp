// Every GUI library as the host sees it: its descriptor, and which widget it
// makes for which type identifier and view.
#include "Host.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace blockgui;

// One row per widget a library makes, that is per pair of type and view. The vendor and the name
// describe the library as a whole and so repeat in its rows: u_portpin_gui has four rows, two
// types with two views each, under the one name Port Pin.
struct Offer {
    const char* library;
    const char* vendor;
    // The name in the library's descriptor, which may differ from the type: u_service_gui calls
    // itself Interface while its type is HNT Service Interface.
    const char* name;
    const char* type;
    const char* view;
    // Compared with className(), so it is written without a namespace.
    const char* widgetClass;
};

// Both tests run over this table. A pair that is absent is a claim too: the timer has a dialog row
// and no schematic row, so WhatALibraryDoesNotOfferGivesNoWidget expects null for its schematic. A
// view added to a library therefore needs its row here.
const Offer offers[] = {
    {"u_portpin_gui", "ZEB GmbH", "Port Pin", "ZEB GmbH Port Pin Reader", "dialog", "PortPinReaderDialog"},
    {"u_portpin_gui", "ZEB GmbH", "Port Pin", "ZEB GmbH Port Pin Reader", "schematic",
     "PortPinReaderSchematic"},
    {"u_portpin_gui", "ZEB GmbH", "Port Pin", "ZEB GmbH Port Pin Writer", "dialog", "PortPinWriterDialog"},
    {"u_portpin_gui", "ZEB GmbH", "Port Pin", "ZEB GmbH Port Pin Writer", "schematic",
     "PortPinWriterSchematic"},
    {"u_display_gui", "ZEB GmbH", "OLED Display", "ZEB GmbH OLED Display", "dialog", "DisplayDialog"},
    {"u_display_gui", "ZEB GmbH", "OLED Display", "ZEB GmbH OLED Display", "schematic", "DisplaySchematic"},
    {"u_display_gui", "ZEB GmbH", "OLED Display", "ZEB GmbH Text Writer", "dialog", "TextWriterDialog"},
    {"u_constant_gui", "ZEB GmbH", "Constant", "ZEB GmbH Constant", "schematic", "ConstantSchematic"},
    {"u_typecast_gui", "ZEB GmbH", "Type Cast", "ZEB GmbH Type Cast", "dialog", "TypeCastDialog"},
    {"u_valuedisplay_gui", "ZEB GmbH", "Value Display", "ZEB GmbH Value Display", "dialog",
     "ValueDisplayDialog"},
    {"u_valuedisplay_gui", "ZEB GmbH", "Value Display", "ZEB GmbH Value Display", "schematic",
     "ValueDisplaySchematic"},
    {"u_timer_gui", "ZEB GmbH", "Timer", "ZEB GmbH Timer", "dialog", "TimerDialog"},
    {"u_deltat_gui", "HNT", "DeltaT", "HNT DeltaT", "dialog", "DeltaTDialog"},
    {"u_deadzonecontroller_gui", "PXR", "Dead Zone Controller", "PXR Dead Zone Controller", "dialog",
     "DeadZoneControllerDialog"},
    {"u_inputcapture_gui", "ZEB GmbH", "Input Capture", "ZEB GmbH Input Capture", "dialog",
     "InputCaptureDialog"},
    {"u_inputcapture_gui", "ZEB GmbH", "Input Capture", "ZEB GmbH Input Capture", "schematic",
     "InputCaptureSchematic"},
    {"u_accelerometer_axis_gui", "ZEB GmbH", "Accelerometer Axis", "ZEB GmbH Accelerometer Axis", "dialog",
     "GSensorDialog"},
    {"u_accelerometer_axis_gui", "ZEB GmbH", "Accelerometer Axis", "ZEB GmbH Accelerometer Axis", "schematic",
     "GSensorSchematic"},
    {"u_analoginput_gui", "ZEB GmbH", "Analog Input", "ZEB GmbH Analog Input", "dialog", "AnalogInputDialog"},
    {"u_analoginput_gui", "ZEB GmbH", "Analog Input", "ZEB GmbH Analog Input", "schematic",
     "AnalogInputSchematic"},
    {"u_service_gui", "HNT", "Interface", "HNT Service Interface", "dialog", "ServiceInterfaceDialog"},
    {"u_rationalfunction_gui", "PXR", "Rational Function", "PXR Cubic Rational Function", "dialog",
     "RationalFunctionDialog"},
    {"u_stepfunction_gui", "ZEB GmbH", "Step Function", "ZEB GmbH Step Function", "dialog",
     "StepFunctionDialog"},
    {"u_stepfunction_gui", "ZEB GmbH", "Step Function", "ZEB GmbH Step Function", "schematic",
     "StepFunctionSchematic"},
    {"u_intervaldisplay_gui", "ZEB GmbH", "Interval Display", "ZEB GmbH Interval Display", "dialog",
     "IntervalDisplayDialog"},
    {"u_tempsensor_gui", "ZEB GmbH", "Temperature Sensor", "ZEB GmbH Temperature Sensor", "dialog",
     "TSensorDialog"},
    {"u_tempsensor_gui", "ZEB GmbH", "Temperature Sensor", "ZEB GmbH Temperature Sensor", "schematic",
     "TSensorSchematic"},
    {"u_multiplexer_gui", "ZEB GmbH", "Multiplexer", "ZEB GmbH Multiplexer", "schematic",
     "MultiplexerSchematic"},
    {"u_demultiplexer_gui", "ZEB GmbH", "Demultiplexer", "ZEB GmbH Demultiplexer", "schematic",
     "DemultiplexerSchematic"},
    {"u_scope_gui", "ZEB GmbH", "Oscilloscope", "ZEB GmbH Oscilloscope", "dialog", "Scope"},
    {"u_addition_gui", "ZEB GmbH", "Addition", "ZEB GmbH Addition", "dialog", "AdditionDialog"},
    {"u_sub_gui", "ZEB GmbH", "Subtraction", "ZEB GmbH Subtraction", "dialog", "SubtractionDialog"},
    {"u_holdelement_gui", "ZEB GmbH", "Hold Element", "ZEB GmbH Hold Element", "dialog", "HoldElementDialog"},
    {"u_communication_lumbrelveskprotocol_gui", "ZEB GmbH", "Lumbrel Vesk Protocol",
     "ZEB GmbH Lumbrel Vesk Protocol", "dialog", "LumbrelVeskProtocolDialog"},
};

// Builds the test name from class and view, as in TimerDialog_dialog. GoogleTest accepts letters,
// digits and underscores in such a name and needs each one to be different, which the distinct
// class names of the table give.
std::string offerName(const testing::TestParamInfo<Offer>& info) {
    std::string name = std::string(info.param.widgetClass) + "_" + info.param.view;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class OfferTest : public testing::TestWithParam<Offer> {};

TEST_P(OfferTest, TheLibraryNamesItselfAndMakesTheWidgetOfTheTypeAndView) {
    const Offer& offer = GetParam();
    plugin::gui::Interface* first = library(offer.library);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library(offer.library), first) << "the factory hands out one object";
    // The descriptor and the widget are asked for after deinit, so neither may depend on the
    // library being between the two calls.
    first->init();
    first->deinit();
    EXPECT_EQ(first->info().vendor(), offer.vendor);
    EXPECT_EQ(first->info().name(), offer.name);
    EXPECT_EQ(first->info().description(), "not specified");
    EXPECT_EQ(first->info().numbers(), (std::array<int, 4>{-1, -1, -1, -1}));

    Block block;
    // A probe, the last argument true, answers with the marker offered<UnitWidget>() instead of a
    // widget. It is compared here and not used as an object.
    EXPECT_EQ(first->loadUnitWidget(offer.type, offer.view, block.delegate, true),
              plugin::gui::Interface::offered<plugin::gui::UnitWidget>());
    EXPECT_EQ(block.delegate.getInterface(), nullptr) << "a probe makes nothing";

    plugin::gui::UnitWidget* widget = block.open(offer.library, offer.type, offer.view);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(className(*widget), offer.widgetClass);
    // The block owns the widget through a unique_ptr; a Qt parent would delete it as well.
    EXPECT_EQ(widget->parent(), nullptr);
    // Making the widget also registers it with the delegate. The cast converts to the base class
    // first, since that part of the object may lie at another address than the widget itself.
    EXPECT_EQ(block.delegate.getInterface(), static_cast<plugin::gui::UnitInterface*>(widget));
}

INSTANTIATE_TEST_SUITE_P(Libraries, OfferTest, testing::ValuesIn(offers), offerName);

// A view or type that differs from an offered one in any byte, a view the
// library does not offer for the type, and a device request get nothing, in
// probe mode too.
TEST(FrameTest, WhatALibraryDoesNotOfferGivesNoWidget) {
    std::set<std::pair<std::string, std::string>> offered;
    for (const Offer& offer : offers)
        offered.insert({offer.type, offer.view});
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.widgetClass);
        plugin::gui::Interface* interface = library(offer.library);
        ASSERT_NE(interface, nullptr);
        // Nothing is opened on this block. Its delegate serves the refused unit requests below,
        // and the check at the end of the loop shows that none of them left a widget in it.
        Block block;
        const std::string type = offer.type;
        const std::string view = offer.view;
        const std::string capitalView = char(std::toupper(view[0])) + view.substr(1);
        // Near misses of a valid pair. For the timer's dialog they are the view Dialog, the type
        // with a trailing space, the type cut to ZEB GmbH Time, the view with a trailing space, an
        // empty view and an empty type.
        const std::vector<std::pair<std::string, std::string>> refused = {
            {type, capitalView}, {type + " ", view}, {type.substr(0, type.size() - 1), view},
            {type, view + " "},  {type, ""},         {"", view}};
        for (const auto& [refusedType, refusedView] : refused)
            for (bool probe : {true, false})
                EXPECT_EQ(interface->loadUnitWidget(refusedType.c_str(), refusedView.c_str(), block.delegate,
                                                    probe),
                          nullptr)
                    << '"' << refusedType << "\" \"" << refusedView << '"';
        // toolbar is in no row, so it is refused for every type; dialog and schematic are asked
        // for just where the table lacks the pair.
        for (const char* other : {"dialog", "schematic", "toolbar"}) {
            if (!offered.contains({type, other})) {
                EXPECT_EQ(interface->loadUnitWidget(offer.type, other, block.delegate, true), nullptr)
                    << other;
            }
        }
        EXPECT_EQ(interface->loadUnitWidget(nullptr, offer.view, block.delegate, true), nullptr);
        EXPECT_EQ(interface->loadUnitWidget(offer.type, nullptr, block.delegate, true), nullptr);

        // The GUI fake logs into the engine fake's call list, so the engine has to be made first
        // and outlive it.
        fake::DeviceCallback deviceEngine;
        fake::GuiDeviceCallback deviceGui{deviceEngine.calls()};
        probe::DeviceDelegate device(&deviceEngine, &deviceGui);
        // Type and view are a valid unit pair, so what is refused here is the request for a
        // device.
        EXPECT_EQ(interface->loadDeviceWidget(offer.type, offer.view, device, true), nullptr);
        EXPECT_EQ(block.delegate.getInterface(), nullptr);
    }
}

} // namespace
