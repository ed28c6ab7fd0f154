if (/*$in("enable")*/ enable /**/) {
	const uint8_t textwriter_x = (/*$in("x")*/ x /**/);
	const uint8_t textwriter_y = (/*$in("y")*/ y /**/);
	const uint8_t textwriter_spacing = (/*$in("spacing")*/ spacing /**/);
	const uint8_t textwriter_inverse = (/*$in("inverse")*/ inverse /**/) ? 1U : 0U;
	const uint64_t textwriter_parts[9] = {
		(/*$in("textPart0")*/ textPart0 /**/), (/*$in("textPart1")*/ textPart1 /**/),
		(/*$in("textPart2")*/ textPart2 /**/), (/*$in("textPart3")*/ textPart3 /**/),
		(/*$in("textPart4")*/ textPart4 /**/), (/*$in("textPart5")*/ textPart5 /**/),
		(/*$in("textPart6")*/ textPart6 /**/), (/*$in("textPart7")*/ textPart7 /**/),
		(/*$in("textPart8")*/ textPart8 /**/)};
	const int32_t textwriter_values[8] = {
		(/*$in("val1")*/ val1 /**/), (/*$in("val2")*/ val2 /**/), (/*$in("val3")*/ val3 /**/),
		(/*$in("val4")*/ val4 /**/), (/*$in("val5")*/ val5 /**/), (/*$in("val6")*/ val6 /**/),
		(/*$in("val7")*/ val7 /**/), (/*$in("val8")*/ val8 /**/)};
	if (!vn_display_is_changed())
		vn_display_clearScreen(0U);
	textwriter_draw(textwriter_parts, textwriter_values, textwriter_x, textwriter_y, textwriter_inverse,
	                textwriter_spacing);
}
