if (/*$state("capturing")**/)
	vn_timer_input_capture_stop((/*$state("capture_timer")**/ == 2U ? &vn_timer0 : /*$state("capture_timer")**/ == 3U ? &vn_timer3 : &vn_timer1), /*$state("capture_channel")**/);
