if (/*$in("enable")*/ enable /**/) {
	const int8_t rectdrawer_left = (/*$in("left")*/ left /**/);
	const int8_t rectdrawer_top = (/*$in("top")*/ top /**/);
	const uint8_t rectdrawer_width = (/*$in("width")*/ width /**/);
	const uint8_t rectdrawer_height = (/*$in("height")*/ height /**/);
	const uint8_t rectdrawer_fill = (/*$in("fill")*/ fill /**/) ? 1U : 0U;
	const uint8_t rectdrawer_colour = (/*$in("inverse")*/ inverse /**/) ? 0U : 1U;
	if (!vn_display_is_changed())
		vn_display_clearScreen(0U);
	vn_display_drawRect(rectdrawer_left, rectdrawer_top, rectdrawer_width > 127U ? 127U : rectdrawer_width,
	                    rectdrawer_height > 127U ? 127U : rectdrawer_height, rectdrawer_colour, rectdrawer_fill);
}
