#include "Catalogue.h"

#include <gtest/gtest.h>

namespace blocks::test {

using plugin::simulation::SkipWhenInputsUnchanged;
using plugin::simulation::StepAlways;

const std::vector<BlockType>& catalogue() {
    static const std::vector<BlockType> types{
        {"u_addition_sim", "ZEB GmbH", "Addition", "ZEB GmbH Addition", SkipWhenInputsUnchanged},
        {"u_sub_sim", "ZEB GmbH", "Subtraction", "ZEB GmbH Subtraction", SkipWhenInputsUnchanged},
        {"u_mult_sim", "ZEB GmbH", "Multiplication", "ZEB GmbH Multiplication", SkipWhenInputsUnchanged},
        {"u_summation_sim", "ZEB GmbH", "Summation", "ZEB GmbH Summation", StepAlways},
        {"u_math_funcs_abs_sim", "ZEB GmbH", "Absolute Value", "ZEB GmbH Absolute Value",
         SkipWhenInputsUnchanged},
        {"u_math_funcs_minmax_sim", "ZEB GmbH", "Misc", "ZEB GmbH Minimum", SkipWhenInputsUnchanged},
        {"u_math_funcs_minmax_sim", "ZEB GmbH", "Misc", "ZEB GmbH Maximum", SkipWhenInputsUnchanged},
        {"u_SimpleLinearTransformation_sim", "PXR", "Simple Linear Transformation",
         "PXR Simple Linear Transformation", SkipWhenInputsUnchanged},
        {"u_div_sim", "ZEB GmbH", "Division", "ZEB GmbH Division", SkipWhenInputsUnchanged},
        {"u_mod_sim", "ZEB GmbH", "Modulo", "ZEB GmbH Modulo", SkipWhenInputsUnchanged},
        {"u_typecast_sim", "ZEB GmbH", "Type Cast", "ZEB GmbH Type Cast", SkipWhenInputsUnchanged},
        {"u_floatsplitter_sim", "ZEB GmbH", "Float Splitter", "ZEB GmbH Float Splitter",
         SkipWhenInputsUnchanged},
        {"u_sine_sim", "ZEB GmbH", "Sine", "ZEB GmbH Sine", SkipWhenInputsUnchanged},
        {"u_cosine_sim", "ZEB GmbH", "Cosine", "ZEB GmbH Cosine", SkipWhenInputsUnchanged},
        {"u_tangent_sim", "ZEB GmbH", "Tangent", "ZEB GmbH Tangent", SkipWhenInputsUnchanged},
        {"u_arcsine_sim", "ZEB GmbH", "Arc Sine", "ZEB GmbH Arc Sine", SkipWhenInputsUnchanged},
        {"u_arccosine_sim", "ZEB GmbH", "Arc Cosine", "ZEB GmbH Arc Cosine", SkipWhenInputsUnchanged},
        {"u_arctangent_sim", "ZEB GmbH", "Arc Tangent", "ZEB GmbH Arc Tangent", SkipWhenInputsUnchanged},
        {"u_arctangent2_sim", "ZEB GmbH", "Arc Tangent 2", "ZEB GmbH Arc Tangent 2", SkipWhenInputsUnchanged},
        {"u_equal_sim", "ZEB GmbH", "Equality", "ZEB GmbH Equality", SkipWhenInputsUnchanged},
        {"u_inequal_sim", "ZEB GmbH", "Inequality", "ZEB GmbH Inequality", SkipWhenInputsUnchanged},
        {"u_less_sim", "ZEB GmbH", "Less", "ZEB GmbH Less", SkipWhenInputsUnchanged},
        {"u_lessequal_sim", "ZEB GmbH", "Less Equal", "ZEB GmbH Less Equal", SkipWhenInputsUnchanged},
        {"u_greater_sim", "ZEB GmbH", "Greater", "ZEB GmbH Greater", SkipWhenInputsUnchanged},
        {"u_greaterequal_sim", "ZEB GmbH", "Greater Equal", "ZEB GmbH Greater Equal",
         SkipWhenInputsUnchanged},
        {"u_conjunction_sim", "ZEB GmbH", "Conjunction", "ZEB GmbH Conjunction", SkipWhenInputsUnchanged},
        {"u_disjunction_sim", "ZEB GmbH", "Disjunction", "ZEB GmbH Disjunction", SkipWhenInputsUnchanged},
        {"u_exclusiveor_sim", "ZEB GmbH", "Exclusive Or", "ZEB GmbH Exclusive Or", SkipWhenInputsUnchanged},
        {"u_negation_sim", "ZEB GmbH", "Negation", "ZEB GmbH Negation", SkipWhenInputsUnchanged},
        {"u_bitwiseand_sim", "ZEB GmbH", "Bitwise And", "ZEB GmbH Bitwise And", SkipWhenInputsUnchanged},
        {"u_bitwiseor_sim", "ZEB GmbH", "Bitwise Or", "ZEB GmbH Bitwise Or", SkipWhenInputsUnchanged},
        {"u_bitwiseexclusiveor_sim", "ZEB GmbH", "Bitwise Exclusive Or", "ZEB GmbH Bitwise Exclusive Or",
         SkipWhenInputsUnchanged},
        {"u_bitwisenot_sim", "ZEB GmbH", "Bitwise Not", "ZEB GmbH Bitwise Not", SkipWhenInputsUnchanged},
        {"u_bitwiseshift_sim", "ZEB GmbH", "Bitwise Shift", "ZEB GmbH Bitwise Shift Left",
         SkipWhenInputsUnchanged},
        {"u_bitwiseshift_sim", "ZEB GmbH", "Bitwise Shift", "ZEB GmbH Bitwise Shift Right",
         SkipWhenInputsUnchanged},
        {"u_bitwisetest_sim", "ZEB GmbH", "Bitwise Test", "ZEB GmbH Bitwise Test", SkipWhenInputsUnchanged},
        {"u_RSFlipFlop_sim", "PXR", "RS Flip-Flop", "PXR RS Flip-Flop", StepAlways},
        {"u_RCSFlipFlop_sim", "PXR", "Leading Edge Driven RS Flip-Flop",
         "PXR Leading Edge Driven RS Flip-Flop", StepAlways},
        {"u_JKfFlipFlop_sim", "PXR", "Leading Edge Driven JK Flip-Flop",
         "PXR Leading Edge Driven JK Flip-Flop", StepAlways},
        {"u_DfFlipFlop_sim", "PXR", "Leading Edge Driven D Flip-Flop", "PXR Leading Edge Driven D Flip-Flop",
         StepAlways},
        {"u_TfFlipFlop_sim", "PXR", "Leading Edge Driven T Flip-Flop", "PXR Leading Edge Driven T Flip-Flop",
         StepAlways},
        {"u_EdgeDetector_sim", "PXR", "Edge Detector", "PXR Edge Detector", StepAlways},
        {"u_Switch_sim", "PXR", "Signal Switch", "PXR Signal Switch", SkipWhenInputsUnchanged},
        {"u_two_way_signal_switch_sim", "ZEB GmbH", "Two Way Signal Switch", "ZEB GmbH Two Way Signal Switch",
         SkipWhenInputsUnchanged},
        {"u_multiplexer_sim", "ZEB GmbH", "Multiplexer", "ZEB GmbH Multiplexer", SkipWhenInputsUnchanged},
        {"u_demultiplexer_sim", "ZEB GmbH", "Demultiplexer", "ZEB GmbH Demultiplexer",
         SkipWhenInputsUnchanged},
        {"u_constant_sim", "ZEB GmbH", "Constant", "ZEB GmbH Constant", SkipWhenInputsUnchanged},
        {"u_stepfunction_sim", "ZEB GmbH", "Step Function", "ZEB GmbH Step Function", StepAlways},
        {"u_RampSignal_sim", "PXR", "Ramp Signal", "PXR Ramp Signal", StepAlways},
        {"u_SawToothSignal_sim", "PXR", "Saw Tooth Signal", "PXR Saw Tooth Signal", StepAlways},
        {"u_softwarepwm_sim", "PXR", "Software PWM Signal", "PXR Software PWM Signal", StepAlways},
        {"u_pwmgenerator_sim", "HNT", "PWM Generator", "HNT PWM Generator", StepAlways},
        {"u_pcontroller_sim", "PXR", "Discrete Proportional Controller",
         "PXR Discrete Proportional Controller", StepAlways},
        {"u_picontroller_sim", "PXR", "Discrete Proportional Integral Controller",
         "PXR Discrete Proportional Integral Controller", StepAlways},
        {"u_pdcontroller_sim", "PXR", "Discrete Proportional Differential Controller",
         "PXR Discrete Proportional Differential Controller", StepAlways},
        {"u_pidcontroller_sim", "PXR", "Discrete PID Controller", "PXR Discrete PID Controller", StepAlways},
        {"u_pidcontrollerantiwindup_sim", "PXR", "Discrete PID Controller with Anti-WindUp",
         "PXR Discrete PID Controller with Anti-WindUp", StepAlways},
        {"u_twolevelcontroller_sim", "PXR", "Two-Level Controller/Hysteresis Loop",
         "PXR Two-Level Controller/Hysteresis Loop", SkipWhenInputsUnchanged},
        {"u_threelevelcontroller_sim", "PXR", "Three Level Controller", "PXR Three-Level Controller",
         SkipWhenInputsUnchanged},
        {"u_deadzonecontroller_sim", "PXR", "Dead Zone Controller", "PXR Dead Zone Controller",
         SkipWhenInputsUnchanged},
        {"u_RIntegration_sim", "PXR", "Rectangular Integration", "PXR Rectangular Integration", StepAlways},
        {"u_TIntegration_sim", "PXR", "Trapeze Integration", "PXR Trapeze Integration", StepAlways},
        {"u_Differentiation_sim", "PXR", "Differentiation", "PXR Differentiation", StepAlways},
        {"u_Smoothen_sim", "PXR", "Smoothen", "PXR Smoothen", StepAlways},
        {"u_average_sim", "PXR", "Average", "PXR Average", SkipWhenInputsUnchanged},
        {"u_rationalfunction_sim", "PXR", "Rational Function", "PXR Cubic Rational Function",
         SkipWhenInputsUnchanged},
        {"u_UpperSignalLimiter_sim", "PXR", "Upper Signal Limiter", "PXR Upper Signal Limiter",
         SkipWhenInputsUnchanged},
        {"u_LowerSignalLimiter_sim", "PXR", "Lower Signal Limiter", "PXR Lower Signal Limiter",
         SkipWhenInputsUnchanged},
        {"u_ToleranceAlert_sim", "PXR", "Tolerance Alert ", "PXR Tolerance Alert", SkipWhenInputsUnchanged},
        {"u_holdelement_sim", "ZEB GmbH", "Hold Element", "ZEB GmbH Hold Element", StepAlways},
        {"u_deltat_sim", "HNT", "DeltaT", "HNT DeltaT", StepAlways},
        {"u_timer_sim", "ZEB GmbH", "Timer", "ZEB GmbH Timer", StepAlways},
    };
    return types;
}

void PrintTo(const BlockType& type, std::ostream* out) {
    *out << type.identifier;
}

const BlockType* findBlockType(const std::string& identifier) {
    for (const BlockType& type : catalogue())
        if (identifier == type.identifier)
            return &type;
    ADD_FAILURE() << "no block type \"" << identifier << "\" in the catalogue";
    return nullptr;
}

} // namespace blocks::test
