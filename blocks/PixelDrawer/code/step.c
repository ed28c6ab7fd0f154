if (/*$in("enable")*/ enable /**/) {
	const int8_t pixeldrawer_x = (/*$in("x")*/ x /**/);
	const int8_t pixeldrawer_y = (/*$in("y")*/ y /**/);
	const uint8_t pixeldrawer_colour = (/*$in("inverse")*/ inverse /**/) ? 0U : 1U;
	if (!vn_display_is_changed())
		vn_display_clearScreen(0U);
	vn_display_setPixel(pixeldrawer_x, pixeldrawer_y, pixeldrawer_colour);
}
