if (/*$in("enable")*/ enable /**/) {
	const int8_t circledrawer_x = (/*$in("x")*/ x /**/);
	const int8_t circledrawer_y = (/*$in("y")*/ y /**/);
	const uint8_t circledrawer_radius = (/*$in("radius")*/ radius /**/);
	const uint8_t circledrawer_fill = (/*$in("fill")*/ fill /**/) ? 1U : 0U;
	const uint8_t circledrawer_colour = (/*$in("inverse")*/ inverse /**/) ? 0U : 1U;
	if (!vn_display_is_changed())
		vn_display_clearScreen(0U);
	if (circledrawer_radius < 128U)
		vn_display_drawCircle(circledrawer_x, circledrawer_y, circledrawer_radius, circledrawer_fill,
		                      circledrawer_colour);
}
