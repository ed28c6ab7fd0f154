{
	const uint8_t lumbrelveskprotocol_active = (uint8_t)((/*$in("active")*/ active /**/) != 0U);
	uint8_t lumbrelveskprotocol_input = 0U;
	uint8_t lumbrelveskprotocol_output;
	lumbrelveskprotocol_input = (uint8_t)(lumbrelveskprotocol_input * 2U | (unsigned)(/*$in("in8")*/ in8 /**/));
	lumbrelveskprotocol_input = (uint8_t)(lumbrelveskprotocol_input * 2U | (unsigned)(/*$in("in7")*/ in7 /**/));
	lumbrelveskprotocol_input = (uint8_t)(lumbrelveskprotocol_input * 2U | (unsigned)(/*$in("in6")*/ in6 /**/));
	lumbrelveskprotocol_input = (uint8_t)(lumbrelveskprotocol_input * 2U | (unsigned)(/*$in("in5")*/ in5 /**/));
	lumbrelveskprotocol_input = (uint8_t)(lumbrelveskprotocol_input * 2U | (unsigned)(/*$in("in4")*/ in4 /**/));
	lumbrelveskprotocol_input = (uint8_t)(lumbrelveskprotocol_input * 2U | (unsigned)(/*$in("in3")*/ in3 /**/));
	lumbrelveskprotocol_input = (uint8_t)(lumbrelveskprotocol_input * 2U | (unsigned)(/*$in("in2")*/ in2 /**/));
	lumbrelveskprotocol_input = (uint8_t)(lumbrelveskprotocol_input * 2U | (unsigned)(/*$in("in1")*/ in1 /**/));
	lumbrelveskprotocol_output = (uint8_t)(/*$in("output")*/ output /**/);
	if (lumbrelveskprotocol_active)
		/*$state("input")**/ = lumbrelveskprotocol_input;
	else
		lumbrelveskprotocol_output = 0U;
	/*$out("out1")*/ out1 /**/ = (lumbrelveskprotocol_output >> 0U & 1U) != 0U;
	/*$out("out2")*/ out2 /**/ = (lumbrelveskprotocol_output >> 1U & 1U) != 0U;
	/*$out("out3")*/ out3 /**/ = (lumbrelveskprotocol_output >> 2U & 1U) != 0U;
	/*$out("out4")*/ out4 /**/ = (lumbrelveskprotocol_output >> 3U & 1U) != 0U;
	/*$out("out5")*/ out5 /**/ = (lumbrelveskprotocol_output >> 4U & 1U) != 0U;
	/*$out("out6")*/ out6 /**/ = (lumbrelveskprotocol_output >> 5U & 1U) != 0U;
	/*$out("out7")*/ out7 /**/ = (lumbrelveskprotocol_output >> 6U & 1U) != 0U;
	/*$out("out8")*/ out8 /**/ = (lumbrelveskprotocol_output >> 7U & 1U) != 0U;
}
