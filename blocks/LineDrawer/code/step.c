if (/*$in("enable")*/ enable /**/) {
	const int8_t linedrawer_x1 = (/*$in("x1")*/ x1 /**/);
	const int8_t linedrawer_y1 = (/*$in("y1")*/ y1 /**/);
	const int8_t linedrawer_x2 = (/*$in("x2")*/ x2 /**/);
	const int8_t linedrawer_y2 = (/*$in("y2")*/ y2 /**/);
	const uint8_t linedrawer_colour = (/*$in("inverse")*/ inverse /**/) ? 0U : 1U;
	if (!vn_display_is_changed())
		vn_display_clearScreen(0U);
	vn_display_drawLine(linedrawer_x1, linedrawer_y1, linedrawer_x2, linedrawer_y2, linedrawer_colour);
}
