if (/*$in("enable")*/ enable /**/) {
	const int8_t circlesegmentdrawer_x = (/*$in("x")*/ x /**/);
	const int8_t circlesegmentdrawer_y = (/*$in("y")*/ y /**/);
	const uint8_t circlesegmentdrawer_radius = (/*$in("radius")*/ radius /**/);
	const uint8_t circlesegmentdrawer_radii = (/*$in("drawLines")*/ drawLines /**/) ? 1U : 0U;
	const uint8_t circlesegmentdrawer_colour = (/*$in("inverse")*/ inverse /**/) ? 0U : 1U;
	float circlesegmentdrawer_angles[2];
	unsigned circlesegmentdrawer_end;
	circlesegmentdrawer_angles[0] = (/*$in("startAng")*/ startAng /**/);
	circlesegmentdrawer_angles[1] = (/*$in("endAng")*/ endAng /**/);
	for (circlesegmentdrawer_end = 0U; circlesegmentdrawer_end < 2U; ++circlesegmentdrawer_end) {
		const float circlesegmentdrawer_angle =
		    (float)((double)circlesegmentdrawer_angles[circlesegmentdrawer_end] * 3.1415927410125732 / 180.0);
		const double circlesegmentdrawer_halfTurns = trunc((double)circlesegmentdrawer_angle / 3.1415927410125732);
		const double circlesegmentdrawer_turns = circlesegmentdrawer_halfTurns > 0.0
		                                             ? ceil(circlesegmentdrawer_halfTurns / 2.0)
		                                             : floor(circlesegmentdrawer_halfTurns / 2.0);
		float circlesegmentdrawer_wrapped = circlesegmentdrawer_angle - 6.2831855f * (float)circlesegmentdrawer_turns;
		if (circlesegmentdrawer_wrapped < 0.0f)
			circlesegmentdrawer_wrapped += 6.2831855f;
		circlesegmentdrawer_angles[circlesegmentdrawer_end] =
		    circlesegmentdrawer_wrapped >= 0.0f && circlesegmentdrawer_wrapped < 6.2831855f ? circlesegmentdrawer_wrapped
		                                                                                    : 0.0f;
	}
	if (!vn_display_is_changed())
		vn_display_clearScreen(0U);
	if (circlesegmentdrawer_radius < 128U)
		vn_display_drawCircleSegment(circlesegmentdrawer_x, circlesegmentdrawer_y, circlesegmentdrawer_radius,
		                             circlesegmentdrawer_angles[0], circlesegmentdrawer_angles[1],
		                             circlesegmentdrawer_radii, circlesegmentdrawer_colour);
}
