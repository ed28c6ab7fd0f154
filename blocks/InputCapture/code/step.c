{
	const uint8_t inputcapture_timer = (uint8_t)(/*$in("timer")*/ timer /**/);
	const uint8_t inputcapture_channel = (uint8_t)(/*$in("channel")*/ channel /**/);
	uint32_t inputcapture_interval = VN_TIMER_NO_CAPTURE;
	(void)(/*$in("interval_sim")*/ interval_sim /**/);
	if (!/*$state("capturing")**/) {
		/*$state("capture_timer")**/ = inputcapture_timer;
		/*$state("capture_channel")**/ = inputcapture_channel;
		if (inputcapture_timer != 2U && inputcapture_timer != 3U)
			gpio_tim1_remap_config(1U);
		vn_timer_input_capture_init((inputcapture_timer == 2U ? &vn_timer0 : inputcapture_timer == 3U ? &vn_timer3 : &vn_timer1), inputcapture_channel, 0U);
		/*$state("capturing")**/ = 1U;
	}
	vn_timer_input_capture_get((/*$state("capture_timer")**/ == 2U ? &vn_timer0 : /*$state("capture_timer")**/ == 3U ? &vn_timer3 : &vn_timer1), /*$state("capture_channel")**/, &inputcapture_interval);
	/*$out("interval")*/ interval /**/ = (float)inputcapture_interval;
}
